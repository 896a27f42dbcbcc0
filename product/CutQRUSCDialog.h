// The QR / USC palette: switches the QR codes and USC marks of the document's artboards on and
// off and sets their size, offsets, stagger and corners. Every change is drawn at once through
// CutQRLayer; the values live in the document, so the palette reads them back on every document
// change. It lives in a host panel from the application's start to its shut-down.
#pragma once
#include <cstdint>
#include <functional>

#include "VOADM_ADMTypes.h"
#include "KerbixPalette.h"
#include "VOADM_Types.h"

class Qel_AIPlugin;
class CutQRLayer;
class QFocusEvent;

namespace qVOADM {
class VOADM_Group;
class VOADM_Label;
class VOADM_NumericEdit;
class VOADM_PictureLabel;
class VOADM_PictureToggle;
class VOADM_Toggle;
}  // namespace qVOADM

class CutQRUSCDialog : public KerbixPalette {
 public:
  // Creates the palette's host panel "QR / USC".
  explicit CutQRUSCDialog(Qel_AIPlugin* plugin);

  // While set, a document change fills the items but draws and deletes nothing. Whoever sets it
  // clears it on every way out: IgnoreDocChangeScope does both.
  void SetIgnoreDocChange(bool ignore) { fIgnoreDocChange = ignore; }
  bool GetIgnoreDocChange() const { return fIgnoreDocChange; }

  // Fills the items from the current document's "QR / USC" layer and, unless document changes
  // are ignored, redraws what no longer matches (the codes of a renamed document above all).
  void LoadCurrentDocSettings();

  // Draws the QR codes / USC marks with the palette's values when their check box is on; false
  // when it is off or nothing was drawn.
  bool DrawQRCodes();
  bool DrawUSCMarks();

  // Every change the palette makes in the document runs through WriteToDocument. While it runs
  // IsWritingToDocument() is true; each write that changed the document (the change answered
  // true) raises GetDocumentWriteCount(). A document notification compares the count before and
  // after it asked the palette to load: a rise means the document's content differs from what
  // was there, so a modified flag must stay set.
  bool WriteToDocument(const std::function<bool()>& change);
  // Draws one part (CutQRLayer::kQRPart or kUSCPart) through draw; when the drawing fails part
  // way, the part is put back as it was, the document's modified flag given back and the user
  // told which artboard failed.
  bool DrawPart(int part, const std::function<bool(CutQRLayer& layer)>& draw);
  bool IsWritingToDocument() const { return fWriting; }
  uint64_t GetDocumentWriteCount() const { return fDocumentWrites; }

  // Sets the ignore flag of a palette for the scope's life and gives back the value it had on
  // every way out of the scope. A null palette is allowed.
  class IgnoreDocChangeScope {
   public:
    explicit IgnoreDocChangeScope(CutQRUSCDialog* dialog);
    ~IgnoreDocChangeScope();
    IgnoreDocChangeScope(const IgnoreDocChangeScope&) = delete;
    IgnoreDocChangeScope& operator=(const IgnoreDocChangeScope&) = delete;

   private:
    CutQRUSCDialog* fDialog;
    bool fPrevious;
  };

 protected:
  void focusInEvent(QFocusEvent* event) override;
  void BuildItems() override;
  void Notify(qVOADM::IADMNotifier& notifier) override;
  void OnBoundsChanged() override;
  void OnItemChanged(qVOADM::VOADM_Item* item) override;
  void LoadSettings() override;

 private:
  // The sum of the bits of the corner toggles that are on.
  int Corners() const;
  void SetCornerPictures();
  // The toggles, values and corners as the document's "QR / USC" layer holds them; draws nothing.
  void ShowDocSettings();
  // Each item enabled as the toggles say: the corners with either, the fields with their own.
  void EnableItems();
  void MakeEdit(qVOADM::VOADM_NumericEdit*& edit, qVOADM::VOADM_ItemParent* parent, double lower, double upper,
                double start);
  bool DeleteParts(int parts);

  qVOADM::VOADM_Toggle* fQRToggle = nullptr;
  qVOADM::VOADM_Group* fQRGroup = nullptr;
  qVOADM::VOADM_Label* fSizeLabel = nullptr;
  qVOADM::VOADM_Label* fOffsetLabel = nullptr;
  qVOADM::VOADM_NumericEdit* fSizeEdit = nullptr;
  qVOADM::VOADM_NumericEdit* fOffsetXEdit = nullptr;
  qVOADM::VOADM_NumericEdit* fOffsetYEdit = nullptr;
  qVOADM::VOADM_Label* fPositionLabel = nullptr;
  qVOADM::VOADM_PictureLabel* fOffsetXPicture = nullptr;
  qVOADM::VOADM_PictureLabel* fOffsetYPicture = nullptr;
  qVOADM::VOADM_PictureToggle* fLinkToggle = nullptr;
  // Corner bits 1, 8, 4, 2.
  qVOADM::VOADM_PictureToggle* fCornerToggles[4] = {};
  qVOADM::VOADM_Toggle* fUSCToggle = nullptr;
  qVOADM::VOADM_Group* fUSCGroup = nullptr;
  qVOADM::VOADM_Label* fUSCOffsetLabel = nullptr;
  qVOADM::VOADM_Label* fUSCStaggerLabel = nullptr;
  qVOADM::VOADM_NumericEdit* fUSCOffsetEdit = nullptr;
  qVOADM::VOADM_NumericEdit* fUSCStaggerEdit = nullptr;
  bool fLoading = false;
  bool fIgnoreDocChange = false;

  bool fWriting = false;
  uint64_t fDocumentWrites = 0;
  // The document's units and precision, read when the items are built.
  ADMUnits fUnits = 0;
  int fPrecision = 3;
};
