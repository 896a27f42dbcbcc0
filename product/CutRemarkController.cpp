/*
 * Places register marks by choosing a generator for the shape and letting it draw one mark at each
 * point. An automatic or four-corner placement runs in a fixed order: check for artwork, clear the
 * active artboard's marks, compute the points, draw. A direct AddRegmark call skips all but the
 * drawing. The first error ends the run and is returned unchanged; marks drawn up to then stay,
 * and the optional counter tells how many.
 */
#include "CutRemarkController.h"

#include "CutAlgorithms.h"
#include "Utilities.h"

CutRemarkController* CutRemarkController::Instance() {
  static CutRemarkController controller;
  return &controller;
}

// The result is never null, so AddRegmark calls through it without a test.
std::shared_ptr<RegmarkGenerator> CutRemarkController::GetRegmarkGenerator(int shape) {
  switch (shape) {
    case kRegmarkRound:
      return std::make_shared<RoundRegmarkGenerator>();
    case kRegmarkCross:
      return std::make_shared<CrossRegmarkGenerator>();
    default:
      return std::make_shared<NoneRegmarkGenerator>();
  }
}

AIErr CutRemarkController::AddRegmark(const RegmarkAppearance& appearance, const AIRealPoint& point) {
  return GetRegmarkGenerator(appearance.shape)->AddRegmark(appearance, point);
}

// The counts are zeroed before the switch, so an action that places nothing still leaves them
// defined. Scaling happens here, once: both placement methods expect an appearance that is already
// scaled.
AIErr CutRemarkController::GenerateMarks(const CutOption& option, int& missing, int* placed) {
  missing = 0;
  if (placed) *placed = 0;
  switch (option.action) {
    case kRegmarkActionCorner:
      return GenerateFourMarks(option.getScaledAppearance(), missing, placed);
    case kRegmarkActionAuto:
      return GenerateManyMarks(option.getScaledAppearance(), option.quantity, placed);
    default:
      return kSPNoError;
  }
}

// With five points and a failure at the third, drawn ends at 2 and the third mark's error is
// returned.
AIErr CutRemarkController::AddRegmarks(const RegmarkAppearance& appearance, const std::vector<AIRealPoint>& points,
                                       int* drawn) {
  if (drawn) *drawn = 0;
  for (const AIRealPoint& point : points) {
    AIErr err = AddRegmark(appearance, point);
    if (err != kSPNoError) return err;
    if (drawn) ++*drawn;
  }
  return kSPNoError;
}

namespace {

// The marks of the sheet in front go only when there is art to place new ones around and the
// register-mark layer may be changed: otherwise nothing is touched and the caller tells why.
AIErr ClearForNewMarks() {
  // The bounds themselves are not used; the call is made for its error, which has to come before
  // the clearing.
  AIDoubleRect artwork{};
  AIErr err = Utilities::GetPlacementBounds(artwork);
  if (err != kSPNoError) return err;
  return Utilities::ClearActiveArtboardRegmarks();
}

}  // namespace

AIErr CutRemarkController::GenerateFourMarks(const RegmarkAppearance& appearance, int& missing, int* placed) {
  missing = 0;
  if (placed) *placed = 0;
  AIErr err = ClearForNewMarks();
  if (err != kSPNoError) return err;
  std::vector<AIRealPoint> points;
  err = CutAlgorithms::GenerateFourMarks(CutOption::GetOuterSize(appearance), points, missing);
  if (err != kSPNoError) return err;
  return AddRegmarks(appearance, points, placed);
}

AIErr CutRemarkController::GenerateManyMarks(const RegmarkAppearance& appearance, long quantity, int* placed) {
  if (placed) *placed = 0;
  AIErr err = ClearForNewMarks();
  if (err != kSPNoError) return err;
  std::vector<AIRealPoint> points;
  err = CutAlgorithms::GenerateManyMarks(CutOption::GetOuterSize(appearance), quantity, points);
  if (err != kSPNoError) return err;
  return AddRegmarks(appearance, points, placed);
}
