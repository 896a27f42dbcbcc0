// The product's rules for its own layers and for the artwork: the bounds of the artwork outside
// the register marks, the range and mapping of the mark-quantity slider, warnings, and folders.
#pragma once
#include <set>
#include <string>
#include <vector>

#include "AIColor.h"
#include "AIDocumentTypes.h"
#include "SPTypes.h"

// The artwork has no bounds (an empty document, or register marks only).
constexpr AIErr kNoArtworkBoundsErr = FourCharCode("!BND");

class Utilities {
 public:
  // The union of the bounds of every layer but "Regmark" (any case); kNoArtworkBoundsErr when it
  // is empty.
  static AIErr GetArtsBounds(AIDoubleRect& bounds);
  // The artwork the automatic marks go around. On a document of one artboard GetArtsBounds; on
  // one of several, the union of the art whose bounds meet the active artboard (every layer but
  // "Regmark"), so that each sheet's marks follow from that sheet alone; several tells which.
  static AIErr GetPlacementBounds(AIDoubleRect& bounds, bool* several = nullptr);
  // The quantity slider's range: one step per 144 points of the artwork the marks go around
  // (GetPlacementBounds), at least 10; 12 without artwork. Each call reads the current artwork.
  static int GetSliderRange();
  // Slider value 0 to 1 to a number of marks from 2 to the range, and back.
  static long SliderValueToQuantity(double value);
  static double QuantityToSliderValue(long quantity);

  // The position of the active artboard.
  static AIErr GetArtBoardBounds(AIDoubleRect& bounds);
  static AIErr GetArtboardBounds(AIDoubleRect& bounds) { return GetArtBoardBounds(bounds); }

  // The "Regmark" layer's art group, the layer made on top when missing; null on a host error.
  static AIArtHandle EnsureRegmarkLayer();
  // Deletes the "Regmark" layer with its marks; the document keeps a layer.
  static AIErr ClearRegmarkLayer();
  // Removes the marks of the active artboard before new ones are placed there: each mark whose
  // centre lies on it or on no artboard goes, those on another artboard stay. With a single
  // artboard the whole layer goes, as ClearRegmarkLayer does. A "Regmark" layer that is locked or
  // hidden is left as it is: kAINotEditableError.
  static AIErr ClearActiveArtboardRegmarks();
  // The translation of text, copied out of the translation's shared buffer.
  static std::string Translated(const char* text);
  // The pattern with each "%s" in turn replaced by the next of the values.
  static std::string Filled(const std::string& pattern, const std::vector<std::string>& values);
  // Whether the current document has selected art.
  static bool WithArtsSelected();

  // "Ostrel" and "Stavel" layers stay at the top of the layer list, above the line-type layers.
  static bool IsOstrelOrStavelLayer(AILayerHandle layer);
  static bool AreLayersInOrder();
  // Moves the "Ostrel"/"Stavel" layers to the top (their block ends reversed).
  static AIErr ReorderLayers();
  // Re-creates the layer, its art and title, as the topmost layer.
  static AIErr MoveToTop(AILayerHandle layer);
  // The lowest layer of the leading "Ostrel"/"Stavel" block; layer is untouched without one.
  static AIErr GetLastLayerAboveCutLayers(AILayerHandle& layer);
  // Makes the missing line-type layers of these names (UTF-8), in their order, below that block.
  static AIErr EnsureCutLayers(const std::vector<std::string>& names);
  static AIErr EnsureCutLayer(const std::string& name);

  // The selected art that can carry a line type, and the selected art that cannot (on an
  // "Ostrel"/"Stavel" layer, its outermost object there).
  static AIErr CollectArtsFromSelection(std::vector<AIArtHandle>& convertible, std::set<AIArtHandle>& skipped);
  static AIErr CollectArtsFromGroup(AIArtHandle art, std::vector<AIArtHandle>& convertible,
                                    std::set<AIArtHandle>& skipped);
  // A path or compound path that is no clipping mask, not on an "Ostrel"/"Stavel" layer.
  static bool CanBeConverted(AIArtHandle art, bool& onSpecialLayer);
  // The outermost object of the art's layer that holds the art; null when it cannot be found.
  static void GetParentGroup(AIArtHandle art, AIArtHandle& outermost);

  // A line-typed path: no fill, an overprinted stroke of width 1 / document scale in a spot
  // custom colour defined in RGB; the colour's name is the line type.
  static AIErr UpdatePathStyle(AIArtHandle art, const AIColor& colour);
  static bool CheckPathStyle(AIArtHandle art, std::string& lineType);

  // Gives the convertible selected art the line-type style in the colour of the line type's
  // custom-colour swatch (the one Qel_AISwatchUtils::EnsureCustomSwatch answers); warns about
  // what was not converted. A null swatch, or one whose colour is no custom colour, converts
  // nothing.
  static AIErr StrokeSelection(AISwatchRef swatch);
  // Moves the selected paths of these line types to the bottom of their layers; warns about
  // locked or hidden layers and what was not moved.
  static AIErr MoveSelectionToLayer(const std::set<std::string>& lineTypes);
  // Moves the art to the bottom of the layer titled name; a hidden or locked layer's art goes
  // into locked instead.
  static AIErr MoveArtToLayer(AIArtHandle art, const std::string& name, std::set<AIArtHandle>& locked);
  static void GetSelectionLineTypeCandidates(std::set<std::string>& lineTypes);
  // Moves every line-typed path of the enabled line types to the top of its layer.
  static void MoveAllCutArtworktoLayers();

  // The current document's scale: 1 in an ordinary document, and when there is none.
  static double GetDocumentScale();

  // A modal warning (the message already translated) with an "OK" button.
  static void ShowWarningMessage(const char* message);

  // Whether a file or folder exists at the UTF-8 path.
  static bool PathExists(const std::string& path);
  // Makes the folder and its missing parents with the user's standard permissions; false when
  // nothing was made.
  static bool MakeDirectory(const std::string& path);
};
