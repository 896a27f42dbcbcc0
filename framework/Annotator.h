// Base class of objects that draw over the document window.
#pragma once
#include "AIAnnotator.h"

class Qel_AIPlugin;

namespace Orbane {
namespace AIPluginWrappers {

class Annotator {
 public:
  explicit Annotator(Qel_AIPlugin& plugin);
  virtual ~Annotator();
  virtual AIErr drawAnnotation(AIAnnotatorMessage const& message);
  virtual AIErr invalidateAnnotation(AIAnnotatorMessage const& message);

  // "AI Draw" and "AI Invalidate" reach the two hooks; anything else is '!MSG'.
  AIErr message(const char* caller, const char* selector, AIAnnotatorMessage const& message);
  // Switches the host annotator off and forgets it.
  void unInstallAIAnnotator();
  void syncDrawingOffset() {}
  // The rectangle's corners, less the drawing offset, in the current view's pixels.
  void artworkCoordinatesToViewCoordinates(AIDoubleRect const& artwork, AIRect& view);

  AIAnnotatorHandle getAIAnnotatorHandle() const { return fHandle; }
  Qel_AIPlugin* getPlugin() const { return fPlugin; }

 protected:
  Qel_AIPlugin* fPlugin;
  AIAnnotatorHandle fHandle = nullptr;
  double fOffsetH = 0;
  double fOffsetV = 0;
};

}  // namespace AIPluginWrappers
}  // namespace Orbane
