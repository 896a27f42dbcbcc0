// The search field's two buttons as a person sees them: the magnifier and the clear picture,
// drawn inside the field at its ends, the text kept clear of them; and a picture button inside a
// field, which shows its light picture while the field has the focus.
#include <QApplication>
#include <QImage>
#include <QTest>

#include <cstdlib>
#include <cstring>
#include <functional>

#include "IADMDrawer.h"
#include "PngSquare.h"
#include "ToolkitFixture.h"
#include "VOADM_PicturePushButton.h"
#include "VOADM_Properties.h"
#include "VOADM_TextEdit.h"
#include "VOADMQtManager.h"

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

// A picture of the bundle: white in the light interface, black in the dark one.
constexpr int kPicture = 16600;
size_t SchemePictures(SPPluginRef, int32_t id, char** buffer) {
  static const QByteArray light = Square(14, Qt::white), dark = Square(14, Qt::black);
  const QByteArray* data = id == kPicture + 1000 ? &light : id == kPicture + 2000 ? &dark : nullptr;
  if (!data) return 0;
  if (!buffer) return 1;
  *buffer = static_cast<char*>(std::malloc(data->size()));
  std::memcpy(*buffer, data->constData(), data->size());
  return data->size();
}

// A field with a picture button inside it whose palette sets the text colour, as a caller builds
// one; a search field, whose buttons set no colours of their own; and a field to Tab to.
class InputIconDialog : public VOADM_ModalDialog {
 public:
  void BuildItems() override {
    field = new VOADM_TextEdit(this, "", false, false);
    field->setGeometry(10, 10, 200, 24);
    icon = new VOADM_PicturePushButton(this, 0);
    icon->setParent(field);
    icon->setFocusPolicy(Qt::NoFocus);
    icon->SetPictureID(kPicture);
    icon->DisableBorder(true);
    icon->move(4, 5);
    QPalette own = icon->palette();
    own.setColor(QPalette::Text, Qt::red);
    icon->setPalette(own);
    search = new VOADM_SearchEdit(this, "Find");
    search->setGeometry(10, 50, 200, 24);
    other = new VOADM_TextEdit(this, "", false, false);
    other->setGeometry(10, 90, 200, 24);
  }
  VOADM_TextEdit* field = nullptr;
  VOADM_PicturePushButton* icon = nullptr;
  VOADM_SearchEdit* search = nullptr;
  VOADM_TextEdit* other = nullptr;
};

// While its field has the focus, an input icon whose palette sets Base or Text shows the light
// picture, whatever the interface, and keeps its own aside; also when the brightness changes
// meanwhile. Once the focus leaves, it shows the picture of the interface as it is then, and
// keeps nothing aside. A child that sets neither colour, as the search field's buttons, is left
// as it is.
TEST_F(Toolkit, AnInputIconIsLightWhileItsFieldHasTheFocus) {
  IADMDrawer::SetPNGLoader(SchemePictures);
  InHostMessage([&] {
    InputIconDialog dialog;
    dialog.Init();
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    VOADM_TextEdit* field = dialog.field;
    VOADM_PicturePushButton* icon = dialog.icon;
    auto theme = [](double brightness) { VOADMQtManager::QtManager::SetupUIColorScheme(brightness); };
    auto click = [](QWidget* into) { QTest::mouseClick(into, Qt::LeftButton, {}, QPoint(100, 12)); };
    auto tab = [] { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab); };
    const struct Step {
      const char* name;
      std::function<void()> act;
      QColor shown;
    } steps[] = {
        {"dark, another field has the focus", [&] { theme(0.1); click(dialog.other); }, Qt::black},
        {"a click into the field", [&] { click(field); }, Qt::white},
        {"Tab away", tab, Qt::black},
        {"light, a click into the field", [&] { theme(1.0); click(field); }, Qt::white},
        {"the interface turns dark while the field has the focus", [&] { theme(0.1); }, Qt::white},
        {"then Tab away", tab, Qt::black},
    };
    for (const Step& step : steps) {
      step.act();
      QApplication::processEvents();
      const QImage shot = field->grab().toImage();
      EXPECT_EQ(QColor(shot.pixel(icon->geometry().center() * shot.devicePixelRatio())), step.shown) << step.name;
      EXPECT_EQ(icon->property(property::kInactiveInputIcon).isValid(), field->hasFocus()) << step.name;
    }

    // The search field's magnifier sets no colours of its own: nothing is swapped or kept aside.
    VOADM_PicturePushButton* magnifier = dialog.search->GetSearchButton();
    click(dialog.search);
    ASSERT_TRUE(dialog.search->hasFocus());
    EXPECT_FALSE(magnifier->property(property::kInactiveInputIcon).isValid());
    dialog.hide();
  });
  VOADMQtManager::QtManager::SetupUIColorScheme(1.0);
  IADMDrawer::SetPNGLoader(nullptr);
  EXPECT_EQ(host.Violations(), 0);
}

}  // namespace
}  // namespace toolkit_test
