// The default looks a drawer can draw: an item's own painting (custom items, picture labels) and
// a list entry's standard look through its delegate.
#pragma once
#include <functional>

#include <QModelIndex>
#include <QStyleOptionViewItem>

#include "IADMDrawer.h"

class QItemDelegate;

namespace qVOADM {

class ItemDefaultPainter : public IADMDrawer::DefaultPainter {
 public:
  explicit ItemDefaultPainter(std::function<void(QPainter*)> paint) : fPaint(std::move(paint)) {}
  void DrawDefault(QPainter* painter) override {
    if (fPaint && painter) fPaint(painter);
  }

 private:
  std::function<void(QPainter*)> fPaint;
};

class ItemDelegateDefaultPainter : public IADMDrawer::DefaultPainter {
 public:
  ItemDelegateDefaultPainter(const QItemDelegate* delegate, const QStyleOptionViewItem& option,
                             const QModelIndex& index)
      : fDelegate(delegate), fOption(option), fIndex(index) {}
  void DrawDefault(QPainter* painter) override;

 private:
  const QItemDelegate* fDelegate;
  QStyleOptionViewItem fOption;
  QModelIndex fIndex;
};

}  // namespace qVOADM
