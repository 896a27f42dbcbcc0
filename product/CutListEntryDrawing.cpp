#include "CutListEntryDrawing.h"

#include <QApplication>
#include <QPainter>
#include <QStyledItemDelegate>

#include "IADMDefaultPainters.h"

namespace {

// Paints rows through their entries and leaves sizes and mouse input to the list's own delegate.
class EntryDrawingDelegate : public QStyledItemDelegate {
 public:
  EntryDrawingDelegate(qVOADM::VOADM_TabListBox* list, QAbstractItemDelegate* original)
      : QStyledItemDelegate(list), fList(list), fOriginal(original) {}

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    auto* entry = dynamic_cast<CutDrawnEntry*>(fList->GetEntry(index));
    if (!entry) {
      fOriginal->paint(painter, option, index);
      return;
    }
    painter->save();
    painter->translate(option.rect.topLeft());
    QRect rowRect(0, 0, option.rect.width(), option.rect.height());
    QStyleOptionViewItem row(option);
    initStyleOption(&row, index);
    row.rect = rowRect;
    // The entry draws its own name; the standard look gives the selection only.
    row.text.clear();
    row.features &= ~QStyleOptionViewItem::HasDisplay;
    QWidget* widget = fList;
    qVOADM::ItemDefaultPainter standard([row, widget](QPainter* p) {
      QStyle* style = widget->style() ? widget->style() : QApplication::style();
      style->drawControl(QStyle::CE_ItemViewItem, &row, p, widget);
    });
    painter->setFont(fList->font());
    qVOADM::IADMDrawer drawer(fList, painter, rowRect, &standard);
    drawer.SetRecolorStyle(!(option.state & QStyle::State_Enabled)  ? qVOADM::kADMDisabledRecolor
                           : (option.state & QStyle::State_Selected) ? qVOADM::kADMSelectedRecolor
                                                                     : qVOADM::kADMNoRecolor);
    entry->Draw(drawer);
    painter->restore();
  }
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    return fOriginal->sizeHint(option, index);
  }
  bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override {
    return fOriginal->editorEvent(event, model, option, index);
  }

 private:
  qVOADM::VOADM_TabListBox* fList;
  QAbstractItemDelegate* fOriginal;
};

}  // namespace

void InstallEntryDrawing(qVOADM::VOADM_TabListBox* list) {
  QAbstractItemDelegate* original = list->itemDelegate();
  list->setItemDelegate(new EntryDrawingDelegate(list, original));
}

void DrawEntryFrame(qVOADM::IADMDrawer& drawer, const qVOADM::IADMRect& row) {
  drawer.DrawDefault();
  drawer.SetADMColor(qVOADM::kADMControlFrameColor);
  drawer.DrawLine(qVOADM::IADMPoint{row.left, row.bottom - 1}, qVOADM::IADMPoint{row.right, row.bottom - 1});
}

void DrawEntryName(qVOADM::IADMDrawer& drawer, const qVOADM::VOADM_TabListBox& list, const qVOADM::IADMRect& row,
                   const std::string& name) {
  qVOADM::IADMRect text = row;
  text.left = row.left + (list.fTabStops[0] & ~qVOADM::VOADM_TabListBox::kFixedColumnBit);
  if (list.fColumnCount >= 3) text.right = row.left + (list.fTabStops[1] & ~qVOADM::VOADM_TabListBox::kFixedColumnBit);
  drawer.SetADMColor(qVOADM::kADMWindowTextColor);
  drawer.DrawTextLeftUTF8(name.c_str(), text);
}
