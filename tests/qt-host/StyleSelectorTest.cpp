// The application style hands the plug-in's widgets to the Spectrum style and leaves the host's own
// alone; the combo popups' rows.
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QPainter>
#include <QPointer>
#include <QProxyStyle>
#include <QPushButton>
#include <QStandardItemModel>

#include "ComboPopupDelegate.h"
#include "HostedQt.h"
#include "QAppStyle.h"
#include "QSpectrumStyle.h"
#include "QStyleSelector.h"

namespace {

using VOADMQtManager::QAppStyle;
using VOADMQtManager::QSpectrumStyle;
using VOADMQtManager::QtManager;

// Runs real widgets through the application style and checks which style each one ends up with,
// then how the combo popup's rows are sized and painted. A top-level widget is marked with
// MakeZUZStyleAware, and its descendants are expected to follow that mark. The style is settled by
// showing, by ensurePolished, by the queued pass in the event loop, or by calling RedirectStyle
// directly, so each test triggers one of these before it compares style pointers.
class StyleSelector : public HostedQt {
 protected:
  void SetUp() override {
    HostedQt::SetUp();
    Hold();
  }
  void TearDown() override { Release(); }
  static QAppStyle* AppStyle() { return qobject_cast<QAppStyle*>(QApplication::style()); }
};

TEST_F(StyleSelector, PluginWidgetsGetTheSpectrumStyleAndHostWidgetsKeepTheNative) {
  ASSERT_NE(AppStyle(), nullptr);
  QWidget plugin;
  QtManager::MakeZUZStyleAware(&plugin, true);
  auto* button = new QPushButton(QStringLiteral("OK"), &plugin);
  QWidget hostOwn;
  auto* hostButton = new QPushButton(QStringLiteral("OK"), &hostOwn);
  plugin.show();
  hostOwn.show();
  QApplication::processEvents();
  EXPECT_EQ(button->style(), QSpectrumStyle::GetMasterInstance());
  // The host's button must still share the application's style object; the next check rules out
  // that this object is itself a Spectrum style.
  EXPECT_EQ(hostButton->style(), QApplication::style());
  EXPECT_EQ(dynamic_cast<QSpectrumStyle*>(hostButton->style()), nullptr);
  // The context menu of a line edit keeps the native look.
  auto* edit = new QLineEdit(&plugin);
  // The menu's parent chain leads through the edit to the marked widget, so ancestry alone would
  // count it as the plug-in's.
  QMenu* menu = new QMenu(edit);
  EXPECT_TRUE(QSpectrumStyle::ShouldRetainNativeStyle(menu));
  // Polishes the menu without opening it, which would need a popup on screen.
  menu->ensurePolished();
  EXPECT_EQ(dynamic_cast<QSpectrumStyle*>(menu->style()), nullptr);
}

TEST_F(StyleSelector, AWidgetParentedLaterIsRepolishedParentFirst) {
  auto* early = new QWidget();
  auto* child = new QPushButton(QStringLiteral("child"), early);
  early->ensurePolished();
  child->ensurePolished();
  // Neither belongs to a dialog yet: polished natively and queued.
  EXPECT_EQ(dynamic_cast<QSpectrumStyle*>(early->style()), nullptr);
  // A lower bound, since the child polished above may be queued as well.
  EXPECT_GE(AppStyle()->PendingCount(), 1);
  QWidget dialog;
  QtManager::MakeZUZStyleAware(&dialog, true);
  // The dialog now owns early and, through it, the child, so neither is deleted by hand.
  early->setParent(&dialog);
  auto* gone = new QWidget();
  gone->ensurePolished();
  delete gone;  // destroyed before the queued pass: skipped
  // The queue is emptied from the event loop, so the count and both styles are checked only after
  // this call.
  QApplication::processEvents();
  EXPECT_EQ(AppStyle()->PendingCount(), 0);
  EXPECT_EQ(early->style(), QSpectrumStyle::GetMasterInstance());
  EXPECT_EQ(child->style(), QSpectrumStyle::GetMasterInstance());
}

TEST_F(StyleSelector, HiddenButtonsOfAButtonBoxStayHidden) {
  QWidget dialog;
  QtManager::MakeZUZStyleAware(&dialog, true);
  auto* box = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
  box->button(QDialogButtonBox::Cancel)->hide();
  bool resolved = false;
  // Called directly, without showing the dialog; resolved starts false, so a true value can only
  // come from this call.
  QStyle* redirected = QSpectrumStyle::RedirectStyle(box, QApplication::style(), &resolved);
  EXPECT_TRUE(resolved);
  EXPECT_EQ(redirected, QSpectrumStyle::GetMasterInstance());
  // isHidden reports an explicit hide, not mere invisibility, so it tells the two buttons apart
  // although the dialog was never shown.
  EXPECT_TRUE(box->button(QDialogButtonBox::Cancel)->isHidden());
  EXPECT_FALSE(box->button(QDialogButtonBox::Ok)->isHidden());
}

TEST_F(StyleSelector, AProxyOverTheGivenStyleGetsTheSpectrumStyleAsItsBase) {
  QWidget dialog;
  QtManager::MakeZUZStyleAware(&dialog, true);
  auto* widget = new QWidget(&dialog);
  // The same object becomes the proxy's base and the style given to RedirectStyle, which is the
  // match this case needs.
  QStyle* native = QtManager::CreateNativeStyleInstance(nullptr);
  auto* proxy = new QProxyStyle(native);
  widget->setStyle(proxy);
  bool resolved = false;
  QSpectrumStyle::RedirectStyle(widget, native, &resolved);
  EXPECT_TRUE(resolved);
  EXPECT_EQ(widget->style(), proxy);
  EXPECT_EQ(proxy->baseStyle(), QSpectrumStyle::GetMasterInstance());
  // setStyle does not take ownership, so the widget must let go of the proxy before it is deleted.
  widget->setStyle(nullptr);
  delete proxy;
}

TEST_F(StyleSelector, ComboPopupMarksTheCurrentRowAndSizesRows) {
  QWidget dialog;
  QtManager::MakeZUZStyleAware(&dialog, true);
  auto* combo = new QComboBox(&dialog);
  combo->addItems({QStringLiteral("Alpha"), QStringLiteral("Beta"), QStringLiteral("Title"), QStringLiteral("-")});
  // The accessible description tells the delegate what kind of row it has: row 2 becomes a section
  // title and row 3 a separator.
  combo->setItemData(2, QStringLiteral("_voadm_comboboxrole_section_title"), Qt::AccessibleDescriptionRole);
  combo->setItemData(3, QStringLiteral("separator"), Qt::AccessibleDescriptionRole);
  combo->setCurrentIndex(1);
  dialog.show();
  QApplication::processEvents();
  auto* view = combo->view();
  view->ensurePolished();
  auto* delegate = dynamic_cast<QSpectrumStyle::ComboPopupDelegate*>(view->itemDelegate());
  ASSERT_NE(delegate, nullptr);
  QStyleOptionViewItem option;
  option.initFrom(view);
  // initFrom fills in the palette and font metrics but not this field, which the delegate needs to
  // mark the current row.
  option.widget = view;
  option.rect = QRect(0, 0, 120, 20);
  QAbstractItemModel* model = combo->model();
  EXPECT_EQ(delegate->sizeHint(option, model->index(3, 0)), QSize(5, 5));
  // At least 6 pixels more than the font height: a 16 pixel font needs a row of 22 or more.
  EXPECT_GE(delegate->sizeHint(option, model->index(0, 0)).height(), option.fontMetrics.height() + 6);
  EXPECT_TRUE(QSpectrumStyle::ComboPopupDelegate::isSectionTitle(model->index(2, 0)));

  // The current row is drawn in the focus colour; another row is not.
  auto render = [&](int row) {
    QImage image(120, 20, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    delegate->paint(&painter, option, model->index(row, 0));
    return image;
  };
  // Looks for one exactly equal pixel, so blended edge pixels do not count as the colour.
  auto has = [](const QImage& image, const QColor& color) {
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x)
        if (QColor(image.pixel(x, y)) == color) return true;
    return false;
  };
  EXPECT_TRUE(has(render(1), QSpectrumStyle::FocusColor()));
  // Both renders use the same option, so only the row index can account for the difference from
  // row 1.
  EXPECT_FALSE(has(render(0), QSpectrumStyle::FocusColor()));

  // A row handed over without its view is drawn plainly, never aborting.
  QStyleOptionViewItem bare = option;
  bare.widget = nullptr;
  QImage image(120, 20, QImage::Format_ARGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  // Row 1 is still the current row, so the missing focus colour comes from the null widget alone.
  delegate->paint(&painter, bare, model->index(1, 0));
  painter.end();
  EXPECT_FALSE(has(image, QSpectrumStyle::FocusColor()));
}

}  // namespace
