// No item of a window lies over another as drawn: in every palette and dialog of the product,
// opened as a person opens them, in the base language and in Brazilian Portuguese, what the items
// shown draw is apart, except for a group and what lies inside its frame.
#include <gtest/gtest.h>

#include <QImage>
#include <algorithm>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "EveryWindow.h"

namespace {

namespace windows = kerbix_host::windows;

std::string Describe(const windows::WindowItem& item) {
  std::ostringstream text;
  text << item.kind << " " << item.name << " (" << item.rect.left() << ", " << item.rect.top() << ", "
       << item.rect.width() << " x " << item.rect.height() << ")";
  return text.str();
}

// Where the item draws itself, in the window's coordinates: the pixels it paints, its children
// left out (a control's frame may keep a margin inside its rectangle, as the system's controls
// do); empty when it paints nothing.
QRect Drawn(const windows::WindowItem& item) {
  QImage image(item.widget->size(), QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  item.widget->render(&image, QPoint(), QRegion(), QWidget::RenderFlags());
  int left = image.width(), top = image.height(), right = -1, bottom = -1;
  for (int y = 0; y < image.height(); ++y) {
    const QRgb* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    for (int x = 0; x < image.width(); ++x)
      if (qAlpha(row[x])) {
        left = std::min(left, x), right = std::max(right, x);
        top = std::min(top, y), bottom = std::max(bottom, y);
      }
  }
  if (right < 0) return QRect();
  return QRect(QPoint(left, top), QPoint(right, bottom)).translated(item.rect.topLeft());
}

// Two places where the layout itself moves one item a few points into the next, as the system's
// controls, whose frames keep a margin inside their rectangles, want it: the material palette's
// Assign button 8 points up into its list, and the register-mark options' "Few" and "Many" 3 points
// up into the slider. Drawn here, they touch by a line of two pixels at most; anything deeper is
// an overlap all the same.
bool Nudged(const windows::WindowItem& a, const windows::WindowItem& b) {
  struct Pair {
    const char *upperKind, *upperName, *lowerKind, *lowerName;
  };
  static const Pair kPairs[] = {{"list", "list#1", "button", "Assign Material"},
                                {"slider", "slider#1", "label", "Few"},
                                {"slider", "slider#1", "label", "Many"}};
  const QRect both = a.rect.intersected(b.rect);
  for (const Pair& pair : kPairs)
    for (auto [upper, lower] : {std::pair(&a, &b), std::pair(&b, &a)})
      if (upper->kind == pair.upperKind && upper->name == pair.upperName && lower->kind == pair.lowerKind &&
          lower->name == pair.lowerName && both.height() <= 2 && both.top() == lower->rect.top())
        return true;
  return false;
}

// Items of the window that lie over one another are noted.
void CheckWindow(QWidget* window, std::set<std::string>& overlaps) {
  const std::string title = windows::WindowTitle(window);
  std::vector<windows::WindowItem> items;
  for (windows::WindowItem item : windows::ReadItems(window))
    if (item.widget && item.visible) {
      item.rect = Drawn(item);
      items.push_back(item);
    }
  // A group's frame holds the items inside it; one it only partly holds runs into its frame.
  auto holds = [](const windows::WindowItem& group, const windows::WindowItem& item) {
    return group.kind == "group" && group.rect.contains(item.rect);
  };
  for (size_t i = 0; i < items.size(); ++i)
    for (size_t j = i + 1; j < items.size(); ++j) {
      const windows::WindowItem &a = items[i], &b = items[j];
      if (!a.rect.intersects(b.rect) || holds(a, b) || holds(b, a) || Nudged(a, b)) continue;
      overlaps.insert(title + ": " + Describe(a) + " and " + Describe(b));
    }
}

class WindowLayout : public EveryWindow {};

TEST_P(WindowLayout, NoItemOfAnyWindowLiesOverAnother) {
  const std::string overlaps = Walk(CheckWindow);
  EXPECT_TRUE(overlaps.empty()) << overlaps;
}

INSTANTIATE_TEST_SUITE_P(Languages, WindowLayout, ::testing::Values("en", "pt_BR"), LanguageName);

}  // namespace
