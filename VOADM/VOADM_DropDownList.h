// The drop-down list: a pop-up menu item over a combo box whose rows are the client's entry
// objects, found again through the entry's address in the row. A user's choice notifies at once;
// changes made by the program never do. The wheel never changes it, the popup is as wide as the
// widest entry, and a placeholder can show while no entry is chosen.
#pragma once
#include <QComboBox>
#include <QString>

#include "VOADM_ComboEntry.h"
#include "VOADM_ListBase.h"

namespace qVOADM {

class VOADM_DropDownList : public VOADM_QMetaObjectProxy<VOADM_ListBase, QComboBox> {
  Q_OBJECT

 public:
  // Row data roles.
  static constexpr int kEntryRole = Qt::UserRole;
  static constexpr int kPictureRole = Qt::UserRole + 1;
  static constexpr int kCheckMarkRole = Qt::UserRole + 10;

  explicit VOADM_DropDownList(VOADM_ItemParent* parent);
  // Deletes the entries it still holds.
  ~VOADM_DropDownList() override;

  int32_t NumberOfEntries() override { return count(); }
  VOADM_ComboEntry* GetEntry(int32_t index) override;
  // The first row whose shown text is exactly the text; not translated.
  VOADM_ComboEntry* FindEntry(const char* text) override;
  VOADM_ComboEntry* GetActiveEntry() override;
  int32_t GetActiveEntryIndex() const { return currentIndex(); }
  // No row is current when none has the text.
  void SelectByText(const char* text, bool localise = false);
  void SelectEntry(int32_t index);
  void Flush() override;
  void GetBestSize(AIPoint* size) override;
  void ResizeToFitEntries();
  void SetPlaceholderText(const char* text, bool localise, bool grey);
  void ClearPlaceholderText();
  const QString& GetPlaceholderText() const { return fPlaceholder; }

  void showPopup() override;
  void hidePopup() override;
  // Widens the popup's rectangle by the surplus; true when it changed.
  virtual bool AdjustPopupGeometry(QRect& rect, int surplus);

 public slots:
  void itemHighlighted(int row);

 protected:
  void initStyleOption(QStyleOptionComboBox* option) const override;
  bool event(QEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

  QString fPlaceholder;
  bool fGreyPlaceholder = false;
};

}  // namespace qVOADM
