// The search field's two buttons as a person sees them: the magnifier and the clear picture,
// drawn inside the field at its ends, the text kept clear of them.
#include <QApplication>
#include <QImage>
#include <QTest>

#include "ToolkitFixture.h"
#include "VOADM_PicturePushButton.h"
#include "VOADM_TextEdit.h"

namespace toolkit_test {
namespace {

using namespace qVOADM;

class SearchDialog : public VOADM_ModalDialog {
 public:
  void BuildItems() override {
    search = new VOADM_SearchEdit(this, "Find");
    search->setGeometry(10, 10, 200, 24);
  }
  VOADM_SearchEdit* search = nullptr;
};

// Pixels inside the rectangle that differ clearly from the colour at the field's middle (its
// background where no text is).
int Marked(const QImage& image, const QRect& rect, QColor background) {
  int n = 0;
  for (int y = rect.top(); y <= rect.bottom(); ++y)
    for (int x = rect.left(); x <= rect.right(); ++x) {
      QColor c = image.pixelColor(x, y);
      n += std::abs(c.red() - background.red()) + std::abs(c.green() - background.green()) +
               std::abs(c.blue() - background.blue()) > 60;
    }
  return n;
}

TEST_F(Toolkit, TheSearchFieldShowsItsSearchAndClearPicturesInsideIt) {
  InHostMessage([&] {
    SearchDialog dialog;
    dialog.Init();
    dialog.show();
    VOADM_SearchEdit* search = dialog.search;
    struct Case {
      const char* name;
      VOADM_PicturePushButton* button;
      int picture;
    } cases[] = {{"search", search->GetSearchButton(), 16046}, {"clear", search->GetClearButton(), 16088}};
    QTest::keyClicks(search, "box");  // the clear button shows once there is a text
    QApplication::processEvents();
    const QImage shot = search->grab().toImage();
    const double ratio = shot.devicePixelRatio();
    const QColor background = shot.pixelColor(QPoint(100, 3) * ratio);
    for (const Case& c : cases) {
      ASSERT_NE(c.button, nullptr) << c.name;
      EXPECT_EQ(c.button->GetPictureID(), c.picture) << c.name;
      EXPECT_EQ(c.button->parentWidget(), search) << c.name;
      EXPECT_TRUE(c.button->IsBorderless()) << c.name;
      EXPECT_EQ(c.button->size(), c.button->iconSize()) << c.name;  // sized to its picture
      EXPECT_TRUE(c.button->isVisible()) << c.name;
      const QRect shown(c.button->geometry().topLeft() * ratio, c.button->size() * ratio);
      // The picture is drawn: a fair share of its square differs from the field's background.
      EXPECT_GT(Marked(shot, shown, background), shown.width() * shown.height() / 10) << c.name;
    }
    // At the ends, with the text's margins beyond them.
    EXPECT_EQ(search->GetSearchButton()->x(), 4);
    EXPECT_EQ(search->GetClearButton()->geometry().right() + 1, search->width() - 4);
    EXPECT_GE(search->textMargins().left(), search->GetSearchButton()->width() + 4);
    EXPECT_GE(search->textMargins().right(), search->GetClearButton()->width() + 4);
    dialog.hide();
  });
  EXPECT_EQ(host.Violations(), 0);
}

}  // namespace
}  // namespace toolkit_test
