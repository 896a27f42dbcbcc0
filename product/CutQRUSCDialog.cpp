/*
 * Runs the palette that adds QR codes and USC marks to the open document and shows the settings
 * found there. A change in a control reaches OnItemChanged, which calls the draw and delete
 * methods; these work through WriteToDocument, with a fresh CutQRLayer for each operation. In the
 * other direction, LoadCurrentDocSettings has ShowDocSettings fill the controls from the document,
 * then handles the two toggles by hand. Two flags keep the directions apart: fLoading mutes
 * OnItemChanged while controls are filled, and fWriting stops a reload during a write. BuildItems
 * must come first, as a null fQRToggle makes the handlers return.
 */
#include "CutQRUSCDialog.h"

#include <string>

#include "AIDocumentUtils.h"
#include "CutPlugin.h"
#include "CutQRLayer.h"
#include "IADMDrawer.h"
#include "Loc.h"
#include "Qel_AIUtilities.h"
#include "SuitePointers.h"
#include "VOADM_Alerts.h"
#include "VOADM_Group.h"
#include "VOADM_Label.h"
#include "VOADM_NumericEdit.h"
#include "VOADM_PictureLabel.h"
#include "VOADM_PicturePushButton.h"
#include "VOADM_Toggle.h"

using namespace qVOADM;

namespace {

constexpr int kWidth = 249;
constexpr int kHeight = 254;
constexpr int kIconID = 16205;
constexpr int kMillimetres = 3;
constexpr int kInches = 2;

constexpr int kOffsetXPicture = 16210;
constexpr int kOffsetYPicture = 16211;
constexpr int kLinkOffPicture = 16212;
constexpr int kLinkOnPicture = 16213;

// The corner toggles' bits, in the order the palette keeps them, and their pictures by what is
// switched on.
constexpr int kCornerBits[4] = {CutQRLayer::kTop, CutQRLayer::kRight, CutQRLayer::kLeft, CutQRLayer::kBottom};
// The three picture tables are indexed like kCornerBits, so a change of order in one has to be
// made in all four and in the enum below.
constexpr int kQRPictures[4] = {16209, 16208, 16207, 16206};
constexpr int kUSCPictures[4] = {16233, 16232, 16231, 16230};
constexpr int kBothPictures[4] = {16237, 16236, 16235, 16234};
// Positions in the corner arrays, named after the bit found there: kBit8 is position 1, and
// kCornerBits[1] is kRight, which is 8.
enum { kBit1, kBit8, kBit4, kBit2 };

// Limits and start values in points.
constexpr double kSizeLower = 56.692913386, kSizeUpper = 99.2125984255, kSizeStart = 70.8661417325;
// At 72 points to 25.4 mm this is 2 mm to 100 mm, starting at 5 mm.
constexpr double kOffsetLower = 5.6692913386, kOffsetUpper = 283.46456693, kOffsetStart = 14.1732283465;
constexpr double kUSCOffsetLower = 14.1732283465, kUSCOffsetUpper = 283.46456693, kUSCOffsetStart = 14.1732283465;
// 12 mm to 50 mm, starting at the lower limit.
constexpr double kStaggerLower = 34.0157480316, kStaggerUpper = 141.732283465, kStaggerStart = 34.0157480316;

constexpr int kEditWidth = 96;
constexpr int kQRGroupWidth = 242, kQRGroupHeight = 84;
constexpr int kUSCGroupWidth = 242, kUSCGroupHeight = 53;

// Sets a flag for a scope and gives back its earlier value on every way out.
class FlagScope {
 public:
  // The earlier value is saved before the body overwrites the flag, so scopes on the same flag can
  // nest: the inner one gives back true and only the outer one clears it.
  FlagScope(bool& flag, bool value) : fFlag(flag), fPrevious(flag) { fFlag = value; }
  ~FlagScope() { fFlag = fPrevious; }
  // A copy would restore the flag a second time, at the end of its own life.
  FlagScope(const FlagScope&) = delete;
  FlagScope& operator=(const FlagScope&) = delete;

 private:
  bool& fFlag;
  bool fPrevious;
};

// What the "QR / USC" layer shows of itself: whether it is there with both groups and the
// parameters its codes and marks were drawn with. Codes and marks follow from these, so a write
// that leaves them as they were changed nothing a user can see.
struct LayerState {
  bool found = false;
  // The -1 defaults stand for "nothing drawn": DrawPart tests qrX and uscOffset against -1 to
  // decide whether there is something to draw again.
  double qrX = -1, qrY = -1, qrSize = -1;
  int qrCorners = 0;
  std::string name;
  double uscOffset = -1, uscStagger = -1;
  int uscCorners = 0;

  // The layer has to be looked up before its parameters are asked for. The getters' answers are
  // not needed, since the defaults above remain wherever nothing is filled in.
  static LayerState Read() {
    LayerState state;
    CutQRLayer layer;
    state.found = layer.FindQRUSCLayer();
    layer.GetDocQRParameters(state.qrX, state.qrY, state.qrSize, state.qrCorners, state.name);
    layer.GetDocUSCParameters(state.uscOffset, state.uscStagger, state.uscCorners);
    return state;
  }
  // The doubles are compared exactly, without a tolerance: both sides are read back from the
  // document in the same way, so an untouched parameter compares equal.
  bool operator==(const LayerState& o) const {
    return found == o.found && qrX == o.qrX && qrY == o.qrY && qrSize == o.qrSize && qrCorners == o.qrCorners &&
           name == o.name && uscOffset == o.uscOffset && uscStagger == o.uscStagger && uscCorners == o.uscCorners;
  }
  bool operator!=(const LayerState& o) const { return !(*this == o); }
};

// The toggle's picture, with its selected picture when it has one.
void SetPictures(VOADM_PictureToggle* toggle, int32_t id, int32_t selectedId = 0) {
  toggle->SetPictureID(id);
  if (selectedId) toggle->SetSelectedPictureID(selectedId);
}

}  // namespace

// The cast gives the base class a null pointer when the plugin is not a CutPlugin. Equal minimum
// and maximum sizes below keep the palette at one fixed size.
CutQRUSCDialog::CutQRUSCDialog(Qel_AIPlugin* plugin) : KerbixPalette(dynamic_cast<CutPlugin*>(plugin)) {
  Create("QR / USC", kADMTabbedFloatingDialogStyle, 0, kIconID);
  SetMinWidth(kWidth);
  SetMaxWidth(kWidth);
  SetMinHeight(kHeight);
  SetMaxHeight(kHeight);
  fLoading = false;
  fIgnoreDocChange = false;
}

// While such a scope lives, LoadCurrentDocSettings only shows the document's values and draws or
// deletes nothing. A null dialog is accepted and makes the scope do nothing; nested scopes give
// back the value they found.
CutQRUSCDialog::IgnoreDocChangeScope::IgnoreDocChangeScope(CutQRUSCDialog* dialog)
    : fDialog(dialog), fPrevious(dialog && dialog->GetIgnoreDocChange()) {
  if (fDialog) fDialog->SetIgnoreDocChange(true);
}

CutQRUSCDialog::IgnoreDocChangeScope::~IgnoreDocChangeScope() {
  if (fDialog) fDialog->SetIgnoreDocChange(fPrevious);
}

// Clicking into the palette keeps the keyboard focus here.
void CutQRUSCDialog::focusInEvent(QFocusEvent*) {}

// The palette keeps no preferences: its values live in the document.
void CutQRUSCDialog::LoadSettings() {}

// Creates one edit and stores it in the member passed by reference. The limits and the start value
// are in points, whatever unit is displayed. fUnits and fPrecision must already hold the host's
// settings, which is why BuildItems fetches them before it makes any item.
void CutQRUSCDialog::MakeEdit(VOADM_NumericEdit*& edit, VOADM_ItemParent* parent, double lower, double upper,
                              double start) {
  edit = new VOADM_NumericEdit(parent, lower, upper, 1, false, -1);
  edit->SetUnits(kMillimetres);
  edit->SetFloatValue(start);
  edit->ShowButtons(true);
  edit->SetUnits(fUnits);
  edit->SetPrecision(fPrecision);
  edit->SetAllowEmpty(false);
  // Inches step by a quarter; for other units the control's own step stays.
  if (fUnits == kInches) edit->SetStepFloatAmount(0.25);
  // Room for the widest value with its unit, and the link toggle beside it inside the group.
  edit->SetWidth(kEditWidth);
}

void CutQRUSCDialog::BuildItems() {
  const int32_t hostUnits = Qel_AIUtilities::GetArtboardUnits();
  ADMUnits units = 1;
  // The fallback is set again on failure, so that nothing the failed call may have left in units
  // is used.
  if (Qel_AIUtilities::AIUnitsToADMUnits(hostUnits, &units) != kSPNoError) units = 1;
  fUnits = units;
  fPrecision = Qel_AIUtilities::GetUnitPrecision(hostUnits);
  KerbixPalette::BuildItems();

  fQRToggle = new VOADM_Toggle(this, "Add QR Code(s)");
  fQRToggle->SetValue(false);
  fQRGroup = new VOADM_Group(this, "", false);
  fSizeLabel = new VOADM_Label(this, "QR Code Size:");
  MakeEdit(fSizeEdit, this, kSizeLower, kSizeUpper, kSizeStart);
  fOffsetLabel = new VOADM_Label(this, "Offset:");
  MakeEdit(fOffsetXEdit, this, kOffsetLower, kOffsetUpper, kOffsetStart);
  MakeEdit(fOffsetYEdit, this, kOffsetLower, kOffsetUpper, kOffsetStart);

  fOffsetXPicture = new VOADM_PictureLabel(this, kOffsetXPicture);
  fOffsetYPicture = new VOADM_PictureLabel(this, kOffsetYPicture);
  fLinkToggle = new VOADM_PictureToggle(this, kLinkOffPicture, kLinkOnPicture);
  SetPictures(fLinkToggle, kLinkOffPicture, kLinkOnPicture);
  // The link starts switched on, so the vertical offset follows the horizontal one and its edit is
  // disabled.
  fLinkToggle->SetValue(true);
  fOffsetYEdit->Enable(false);

  fPositionLabel = new VOADM_Label(this, "Position:");
  for (int i = 0; i < 4; ++i) {
    fCornerToggles[i] = new VOADM_PictureToggle(this, kQRPictures[i]);
    SetPictures(fCornerToggles[i], kQRPictures[i]);
  }
  // One corner is on from the start, so Corners() gives 1 (kTop) until the user or a document
  // changes it.
  fCornerToggles[kBit1]->SetValue(true);

  for (VOADM_Item* item : std::initializer_list<VOADM_Item*>{fSizeEdit, fOffsetXEdit, fOffsetYEdit, fLinkToggle,
                                                             fOffsetXPicture, fOffsetYPicture})
    item->Enable(false);
  for (VOADM_PictureToggle* corner : fCornerToggles) corner->Enable(false);

  fUSCToggle = new VOADM_Toggle(this, "Add USC Marks");
  fUSCToggle->SetValue(false);
  fUSCGroup = new VOADM_Group(this, "", false);
  fUSCOffsetLabel = new VOADM_Label(this, "USC Offset:");
  fUSCStaggerLabel = new VOADM_Label(this, "USC Stagger:");
  MakeEdit(fUSCStaggerEdit, this, kStaggerLower, kStaggerUpper, kStaggerStart);
  MakeEdit(fUSCOffsetEdit, this, kUSCOffsetLower, kUSCOffsetUpper, kUSCOffsetStart);
  fUSCStaggerEdit->Enable(false);
  fUSCOffsetEdit->Enable(false);

  // The groups are frames behind the items that belong to them.
  fQRGroup->lower();
  fUSCGroup->lower();

  Size(kWidth, kHeight);
}

// The layout is a chain: items are placed against others placed before them, starting from the QR
// toggle in the parent's corner. Moving a call up or down can therefore place an item against one
// that is not yet in position. The null test covers a bounds change that comes before the items
// are built.
void CutQRUSCDialog::OnBoundsChanged() {
  if (!fQRToggle) return;
  fQRToggle->AlignToParent(kADMMoveLeft | kADMMoveTop);
  fQRGroup->Size(kQRGroupWidth, kQRGroupHeight);
  fQRToggle->PutUnder(fQRGroup, kADMMoveLeft);

  IADMRect inner;
  fQRGroup->GetInnerRectangle(inner);
  fSizeLabel->Move(inner.left, inner.top);
  // The picture serves first as a spacer, so that the size edit leaves room for the picture
  // column; it gets its final place further down, to the left of the horizontal offset edit.
  fSizeLabel->PutRight(fOffsetXPicture, kADMCenterVertically);
  fOffsetXPicture->PutRight(fSizeEdit);
  fSizeLabel->AlignItem(fSizeEdit, kADMCenterVertically);
  fSizeEdit->PutUnder(fOffsetXEdit, kADMCenterHorizontally);
  fOffsetXEdit->PutUnder(fOffsetYEdit, kADMCenterHorizontally);
  fOffsetXEdit->AlignItem(fOffsetLabel, kADMCenterVertically);
  fSizeLabel->AlignItem(fOffsetLabel, kADMMoveLeft);
  fOffsetXEdit->PutLeft(fOffsetXPicture, kADMCenterVertically);
  fOffsetYEdit->PutLeft(fOffsetYPicture, kADMCenterVertically);
  fOffsetYEdit->PutRight(fLinkToggle, kADMMoveBottom);
  fLinkToggle->Move(-5, -6, true);

  fUSCToggle->AlignToParent(kADMMoveLeft);
  fQRGroup->PutUnder(fUSCToggle, kADMMoveLeft);
  fUSCGroup->Size(kUSCGroupWidth, kUSCGroupHeight);
  fUSCToggle->PutUnder(fUSCGroup);
  fQRGroup->AlignItem(fUSCGroup, kADMMoveLeft);

  // The rectangle is read only after the frame has its size and place, because the USC labels
  // start from it.
  fUSCGroup->GetInnerRectangle(inner);
  fUSCStaggerLabel->Move(inner.left, inner.top);
  fUSCStaggerLabel->PutRight(fUSCStaggerEdit, kADMCenterVertically);
  fUSCStaggerEdit->PutUnder(fUSCOffsetEdit, kADMCenterHorizontally);
  // Lines up the USC edits with the QR size edit, so that both frames share one column.
  fSizeEdit->AlignItem(fUSCStaggerEdit, kADMCenterHorizontally);
  fSizeEdit->AlignItem(fUSCOffsetEdit, kADMCenterHorizontally);
  fUSCStaggerLabel->PutUnder(fUSCOffsetLabel, kADMMoveLeft);
  fUSCOffsetEdit->AlignItem(fUSCOffsetLabel, kADMCenterVertically);

  // The four corner toggles form a two by two block built from this one: kBit2 to its right, kBit1
  // below it, and kBit8 below kBit2.
  VOADM_PictureToggle* bit4 = fCornerToggles[kBit4];
  fUSCGroup->PutUnder(bit4);
  fOffsetYEdit->AlignItem(bit4, kADMMoveLeft);
  bit4->PutRight(fCornerToggles[kBit2], kADMCenterVertically);
  bit4->PutUnder(fCornerToggles[kBit1], kADMCenterHorizontally);
  fCornerToggles[kBit2]->PutUnder(fCornerToggles[kBit8], kADMCenterHorizontally);
  fUSCStaggerLabel->AlignItem(fPositionLabel, kADMMoveLeft);
  bit4->AlignItem(fPositionLabel, kADMMoveBottom);

  // With "Add QR Code(s)" off the vertical offset stays disabled whatever the link says.
  fOffsetYEdit->Enable(fQRToggle->GetValue() && !fLinkToggle->GetValue());
  fSizeEdit->clearFocus();
}

void CutQRUSCDialog::Notify(IADMNotifier& notifier) {
  VOADM_NonModalDialog::Notify(notifier);
  // The palette can be used only with a document open, and this is checked again each time the
  // panel is shown.
  if (notifier.IsNotifierType(kADMPanelShownNotifier)) {
    setEnabled(false);
    setEnabled(AIDocumentUtils::HasDocumentOpened());
  }
  StartQRUSCTimer(notifier, QRUSCTimerStart::kWhenShown);
}

// Adding works like a bitwise or here because the four bits differ: top and right switched on give
// 1 + 8 = 9. A toggle that does not exist counts as off.
int CutQRUSCDialog::Corners() const {
  int corners = 0;
  for (int i = 0; i < 4; ++i)
    if (fCornerToggles[i] && fCornerToggles[i]->GetValue()) corners += kCornerBits[i];
  return corners;
}

void CutQRUSCDialog::SetCornerPictures() {
  const bool qr = fQRToggle->GetValue(), usc = fUSCToggle->GetValue();
  // With both parts off the corners keep their last pictures; EnableItems disables them then.
  if (!qr && !usc) return;
  const int* pictures = qr && usc ? kBothPictures : qr ? kQRPictures : kUSCPictures;
  for (int i = 0; i < 4; ++i) SetPictures(fCornerToggles[i], pictures[i]);
}

// Runs a change and counts it in fDocumentWrites only if the layer's state differs afterwards.
// Drawing again with the same parameters, or a failed drawing that was fully taken back, is not
// counted. The result is the change's own answer, not whether anything differed.
bool CutQRUSCDialog::WriteToDocument(const std::function<bool()>& change) {
  FlagScope writing(fWriting, true);
  const LayerState before = LayerState::Read();
  const bool answer = change();
  // Has to be read after the change is complete, including any undoing inside it.
  if (LayerState::Read() != before) ++fDocumentWrites;
  return answer;
}

bool CutQRUSCDialog::DeleteParts(int parts) {
  return WriteToDocument([parts] {
    CutQRLayer layer;
    // The second argument is keepXMP, so the XMP description is not asked to be kept.
    return layer.DeleteQRUSCLayer(parts, false);
  });
}

// Draws one part and takes it back if the drawing breaks off midway. A draw that returns false
// without DrawingFailed() had not begun to change the document, so its answer is passed on with
// nothing to undo.
bool CutQRUSCDialog::DrawPart(int part, const std::function<bool(CutQRLayer& layer)>& draw) {
  return WriteToDocument([&] {
    AIBoolean modified = false;
    // If the modified state cannot be read, it is not written back later either, rather than
    // writing a guess.
    const bool knowsModified = sAIDocument && sAIDocument->GetDocumentModified(&modified) == kSPNoError;
    const LayerState before = LayerState::Read();
    CutQRLayer layer;
    const bool drawn = draw(layer);
    if (!layer.DrawingFailed()) return drawn;
    // Codes or marks part drawn are worse than none: a cutting table would read them. What was
    // there before is drawn again, and the document counts as modified as it did, so that a save
    // the user made still counts.
    {
      // A separate object does the undoing, since the failed one is still needed for the name of
      // its artboard.
      CutQRLayer undo;
      undo.DeleteQRUSCLayer(part, false);
    }
    // Only the part that failed is restored, and only if it was there before: a first attempt has
    // qrX at -1 and ends with the part deleted.
    if (part == CutQRLayer::kQRPart && before.qrX != -1) {
      CutQRLayer again;
      again.CreateQRCodes(before.qrX, before.qrY, before.qrSize, before.qrCorners);
    } else if (part == CutQRLayer::kUSCPart && before.uscOffset != -1) {
      CutQRLayer again;
      again.CreateUSCMarks(before.uscOffset, before.uscStagger, before.uscCorners);
    }
    // Comes after the delete and the redraw, since an earlier call could be overridden by those
    // changes.
    if (knowsModified) sAIDocument->SetDocumentModified(modified);
    const char* what =
        part == CutQRLayer::kQRPart
            ? "The QR codes could not be drawn on the artboard \"%s\". The document is left as it was."
            : "The USC marks could not be drawn on the artboard \"%s\". The document is left as it was.";
    VOADM_ErrorAlert(LocTranslate(what), layer.FailedArtboard().c_str());
    // The palette shows what the document holds again, not the change that was taken back.
    ShowDocSettings();
    // Needed separately because ShowDocSettings fills the controls with fLoading set, so
    // OnItemChanged does not update what is enabled.
    EnableItems();
    // False even if the earlier codes were drawn again, so OnItemChanged does not go on to redraw
    // the USC marks after a failed switch-on.
    return false;
  });
}

bool CutQRUSCDialog::DrawQRCodes() {
  if (!fQRToggle || !fQRToggle->GetValue()) return false;
  // The values are copied out of the controls before drawing and captured by value, as a failure
  // refills those controls while the call is still running.
  const double x = fOffsetXEdit->GetFloatValue(), y = fOffsetYEdit->GetFloatValue(), size = fSizeEdit->GetFloatValue();
  const int corners = Corners();
  return DrawPart(CutQRLayer::kQRPart, [=](CutQRLayer& layer) { return layer.CreateQRCodes(x, y, size, corners); });
}

bool CutQRUSCDialog::DrawUSCMarks() {
  if (!fUSCToggle || !fUSCToggle->GetValue()) return false;
  const double offset = fUSCOffsetEdit->GetFloatValue(), stagger = fUSCStaggerEdit->GetFloatValue();
  // The corners are shared with the QR codes; there is a single set of toggles for both parts.
  const int corners = Corners();
  return DrawPart(CutQRLayer::kUSCPart,
                  [=](CutQRLayer& layer) { return layer.CreateUSCMarks(offset, stagger, corners); });
}

void CutQRUSCDialog::OnItemChanged(VOADM_Item* item) {
  // Without the fLoading test, filling the controls from a document could start a drawing with
  // half old and half new values.
  if (fLoading || !item || !fQRToggle) return;
  const bool isCorner = item == fCornerToggles[0] || item == fCornerToggles[1] || item == fCornerToggles[2] ||
                        item == fCornerToggles[3];

  if (item == fLinkToggle) {
    const bool linked = fLinkToggle->GetValue();
    fOffsetYEdit->Enable(fQRToggle->GetValue() && !linked);
    if (linked) {
      SetPictures(fLinkToggle, kLinkOnPicture);
      fOffsetYEdit->SetFloatValue(fOffsetXEdit->GetFloatValue());
      if (fQRToggle->GetValue()) DrawQRCodes();
    } else {
      SetPictures(fLinkToggle, kLinkOffPicture);
    }
  }
  // Must precede the drawing below, which reads both edits: with the link on, a horizontal offset
  // changed from 5 to 8 mm has to give 8 mm vertically in the same drawing.
  if (item == fOffsetXEdit && fLinkToggle->GetValue()) fOffsetYEdit->SetFloatValue(fOffsetXEdit->GetFloatValue());
  if (item == fQRToggle) {
    if (!fQRToggle->GetValue()) {
      // The drawing comes first in the condition because a failure sets the toggles back. The
      // marks are removed and drawn anew only after the codes succeeded; otherwise they stay
      // untouched.
      DeleteParts(CutQRLayer::kQRPart);
    } else if (DrawQRCodes() && fUSCToggle->GetValue()) {
      DeleteParts(CutQRLayer::kUSCPart);
      DrawUSCMarks();
    }
  }
  const bool isQREdit = item == fSizeEdit || item == fOffsetXEdit || item == fOffsetYEdit;
  if (isCorner || isQREdit) {
    if (fQRToggle->GetValue()) DrawQRCodes();
    // A new QR size or offset removes the marks before they are drawn again; a corner change goes
    // straight to the drawing.
    if (isQREdit) DeleteParts(CutQRLayer::kUSCPart);
    // The toggle is read after the QR drawing, so that after a failure the marks follow the
    // settings restored from the document.
    if (fUSCToggle->GetValue()) DrawUSCMarks();
  }
  if (item == fUSCToggle) {
    if (fUSCToggle->GetValue()) DrawUSCMarks();
    else DeleteParts(CutQRLayer::kUSCPart);
  }
  // After the drawing: one that failed has set the toggles back to what the document holds.
  if (item == fQRToggle || item == fUSCToggle) EnableItems();
  // These two edits concern the marks alone, so the QR codes are left as they are.
  if ((item == fUSCOffsetEdit || item == fUSCStaggerEdit) && fUSCToggle->GetValue()) DrawUSCMarks();
}

// Matches what is enabled to the two main toggles. The corners stay usable while either part is
// on, and the vertical offset also needs the link to be off.
void CutQRUSCDialog::EnableItems() {
  const bool qr = fQRToggle->GetValue(), usc = fUSCToggle->GetValue();
  for (VOADM_PictureToggle* corner : fCornerToggles) corner->Enable(qr || usc);
  SetCornerPictures();
  for (VOADM_Item* each :
       std::initializer_list<VOADM_Item*>{fSizeEdit, fOffsetXEdit, fLinkToggle, fOffsetXPicture, fOffsetYPicture})
    each->Enable(qr);
  fOffsetYEdit->Enable(qr && !fLinkToggle->GetValue());
  fUSCOffsetEdit->Enable(usc);
  fUSCStaggerEdit->Enable(usc);
}

void CutQRUSCDialog::LoadCurrentDocSettings() {
  // A write of the palette's own that makes the host report a change does not reload the palette
  // in the middle of it.
  if (!fQRToggle || fWriting) return;
  ShowDocSettings();
  // With the flag set, the reload ends with the values shown and the document unchanged.
  if (fIgnoreDocChange) return;
  // Called by hand because the toggles were set while fLoading muted their handling. This writes
  // to the document: a toggle that is on draws its part again, and one that is off deletes it.
  OnItemChanged(fQRToggle);
  OnItemChanged(fUSCToggle);
}

void CutQRUSCDialog::ShowDocSettings() {
  CutQRLayer layer;
  // The parameters are read from what this finds, so it has to come first.
  layer.FindQRUSCLayer();
  double qrX = -1, qrY = -1, qrSize = -1, uscOffset = -1, uscStagger = -1;
  int qrCorners = 0, uscCorners = 0;
  std::string name;
  const bool qrFound = layer.GetDocQRParameters(qrX, qrY, qrSize, qrCorners, name);
  const bool uscFound = layer.GetDocUSCParameters(uscOffset, uscStagger, uscCorners);
  {
    FlagScope loading(fLoading, true);
    // Without codes in the document, the QR edits keep their present values as the starting point
    // for the next drawing.
    if (qrFound) {
      fOffsetXEdit->SetFloatValue(qrX);
      fOffsetYEdit->SetFloatValue(qrY);
      fSizeEdit->SetFloatValue(qrSize);
    }
    if (qrFound || uscFound) {
      // One set of toggles shows both parts, so their corners are merged: codes at 1 and marks at
      // 8 give 9, and both toggles light up. A later drawing of either part then uses both
      // corners.
      const int corners = (qrFound ? qrCorners : 0) | (uscFound ? uscCorners : 0);
      for (int i = 0; i < 4; ++i) fCornerToggles[i]->SetValue((corners & kCornerBits[i]) != 0);
    }
    if (uscFound) {
      fUSCOffsetEdit->SetFloatValue(uscOffset);
      fUSCStaggerEdit->SetFloatValue(uscStagger);
      fUSCToggle->SetValue(true);
    }
    // Set in either case, so that changing to a document without codes switches the toggle off.
    fQRToggle->SetValue(qrFound);
    fUSCToggle->SetValue(uscFound);
  }
}
