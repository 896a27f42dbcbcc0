// The product's rules for its own layers and for the artwork: the bounds of the artwork outside
// the register marks, the range and mapping of the mark-quantity slider, warnings, and folders.
#pragma once
#include <string>

#include "SPTypes.h"

// The artwork has no bounds (an empty document, or register marks only).
constexpr AIErr kNoArtworkBoundsErr = FourCharCode("!BND");

class Utilities {
 public:
  // The union of the bounds of every layer but "Regmark" (any case); kNoArtworkBoundsErr when it
  // is empty.
  static AIErr GetArtsBounds(AIDoubleRect& bounds);
  // The quantity slider's range: one step per 144 points of artwork, at least 10; 12 without
  // artwork. Each call reads the current artwork.
  static int GetSliderRange();
  // Slider value 0 to 1 to a number of marks from 2 to the range, and back.
  static long SliderValueToQuantity(double value);
  static double QuantityToSliderValue(long quantity);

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
