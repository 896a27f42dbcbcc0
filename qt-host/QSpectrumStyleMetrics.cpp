// The sizes of the Spectrum look: metrics, hints, content sizes, sub-element and sub-control
// rectangles, layout spacing and generated icons.
#include <algorithm>

#include <QAbstractScrollArea>
#include <QApplication>
#include <QDialogButtonBox>
#include <QFrame>
#include <QHeaderView>
#include <QImage>
#include <QLoggingCategory>
#include <QScrollBar>
#include <QStyleOption>
#include <QTabBar>
#include <QTabWidget>

#include "QSpectrumStyle.h"
#include "QStyleSelector.h"
#include "SpectrumMetrics.h"
#include "SpectrumStyleProperties.h"
#include "SpectrumWidgetKinds.h"

// Answers Qt's questions about how large controls are and where their parts lie, and hands the
// cases it does not cover to QCommonStyle. Sizes start from pixelMetric, which layoutSpacing,
// ScrollBarRect and SliderRect reach through proxy(), so a style wrapped around this one can
// override them. AdjustHeaderSectionRect is shared by the size, label and arrow of a header
// section, which keeps the three in step. ScrollBarRect and SliderRect work in left-to-right
// coordinates, and subControlRect mirrors their result for right-to-left widgets. The static flag
// QStyleSelector::sSliderButtonsOnSameSide decides both the style hint and the scroll bar layout.
Q_LOGGING_CATEGORY(lcSpectrumStyle, "kerbix.spectrumstyle")

namespace VOADMQtManager {
namespace m = spectrum_metric;
namespace {

// Looks at the grandparent because QAbstractScrollArea puts its scroll bars into a container
// widget of its own, so the area is two levels up. A null grandparent is fine, since qobject_cast
// turns null into null.
bool IsInScrollArea(const QWidget* widget) {
  return widget && widget->parentWidget() && qobject_cast<QAbstractScrollArea*>(widget->parentWidget()->parentWidget());
}

// Either source is enough: the view may have its indicator switched on while this section is not
// the sorted one, and then the space is still reserved. The widget may be null or no header view,
// but header is dereferenced and must not be null.
bool HeaderShowsSortIndicator(const QStyleOptionHeader* header, const QWidget* widget) {
  auto* view = qobject_cast<const QHeaderView*>(widget);
  return (view && view->isSortIndicatorShown()) || header->sortIndicator != QStyleOptionHeader::None;
}

}  // namespace

int QSpectrumStyle::pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const {
  switch (metric) {
    case PM_ButtonDefaultIndicator:
    case PM_ButtonShiftHorizontal:
    case PM_MenuScrollerHeight:
    case PM_MenuHMargin:
    case PM_MenuVMargin:
    case PM_MenuTearoffHeight:
    case PM_TabBarTabShiftHorizontal:
    case PM_TabBarTabShiftVertical:
      return 0;
    // Only flat buttons move their content down by a pixel when pressed. A null option or one of
    // another type counts as not flat.
    case PM_ButtonShiftVertical: {
      auto* button = qstyleoption_cast<const QStyleOptionButton*>(option);
      return button && (button->features & QStyleOptionButton::Flat) ? 1 : 0;
    }
    case PM_MenuButtonIndicator:
      return m::kMenuButtonIndicator;
    case PM_DefaultFrameWidth:
    case PM_SpinBoxFrameWidth:
    case PM_ComboBoxFrameWidth:
      return m::kFrameWidth;
    case PM_ScrollBarExtent:
      // A scroll bar inside a scroll area has its own extent. ScrollBarRect makes the same
      // distinction when it decides whether to leave a one pixel border.
      return IsInScrollArea(widget) ? m::kScrollBarExtentInScrollArea : m::kScrollBarExtent;
    case PM_ScrollBarSliderMin:
      return m::kScrollBarSliderMin;
    case PM_SliderThickness:
      return m::kSliderThickness;
    case PM_SliderControlThickness:
    case PM_SliderLength:
      // The handle may not be thicker than the slider is across: a horizontal slider 10 pixels
      // high gets a handle of at most 10. Length and thickness share this case, so the handle
      // comes out square and DrawSlider can paint it as a circle.
      if (auto* slider = qstyleoption_cast<const QStyleOptionSlider*>(option))
        return std::min(slider->orientation == Qt::Horizontal ? slider->rect.height() : slider->rect.width(),
                        m::kSliderHandle);
      return m::kSliderHandle;
    case PM_SliderTickmarkOffset:
      // Half of what remains across the slider after taking off 4 pixels, so a horizontal slider
      // 22 pixels high gives (22 - 4) / 2 = 9. The constant below serves callers that pass no
      // slider option.
      if (auto* slider = qstyleoption_cast<const QStyleOptionSlider*>(option))
        return ((slider->orientation == Qt::Horizontal ? slider->rect.height() : slider->rect.width()) - 4) / 2;
      return m::kSliderTickmarkOffset;
    case PM_ProgressBarChunkWidth:
    case PM_MenuPanelWidth:
    case PM_HeaderMargin:
      return 1;
    case PM_IndicatorWidth:
    case PM_IndicatorHeight:
    case PM_ExclusiveIndicatorWidth:
    case PM_ExclusiveIndicatorHeight:
    case PM_HeaderMarkSize:
      return m::kIndicatorSize;
    case PM_HeaderGripMargin:
      return m::kHeaderGripMargin;
    case PM_RadioButtonLabelSpacing:
      return m::kRadioButtonLabelSpacing;
    case PM_CheckBoxLabelSpacing:
      return m::kCheckBoxLabelSpacing;
    case PM_SizeGripSize:
      return m::kSizeGripSize;
    case PM_LayoutLeftMargin:
    case PM_LayoutTopMargin:
    case PM_LayoutRightMargin:
    case PM_LayoutBottomMargin:
      return widget && widget->isWindow() ? m::kWindowLayoutMargin : m::kLayoutMargin;
    case PM_LayoutHorizontalSpacing:
    case PM_LayoutVerticalSpacing:
      // A negative spacing tells Qt's layouts that there is no uniform value, and they then ask
      // layoutSpacing for each pair of neighbouring controls. Returning 0 or more here would
      // bypass the rules in that method.
      return -1;
    default:
      return QCommonStyle::pixelMetric(metric, option, widget);
  }
}

int QSpectrumStyle::layoutSpacing(QSizePolicy::ControlType control1, QSizePolicy::ControlType control2,
                                  Qt::Orientation orientation, const QStyleOption* option,
                                  const QWidget* widget) const {
  int s = proxy()->pixelMetric(orientation == Qt::Horizontal ? PM_LayoutHorizontalSpacing : PM_LayoutVerticalSpacing,
                               option, widget);
  // pixelMetric answers -1 for both spacings, which must not be added to the sums below. A
  // positive value from a proxy style is kept and serves as the base for them.
  if (s < 1) s = 0;
  auto either = [&](QSizePolicy::ControlTypes types) { return (control1 & types) || (control2 & types); };
  // The button box is tested first, so a button box next to a group box gets the button box
  // spacing and not the frame spacing. One matching side is enough, and pairs that match neither
  // test get the bare base.
  if (either(QSizePolicy::ButtonBox)) return s + m::kButtonBoxSpacing;
  if (either(QSizePolicy::Frame | QSizePolicy::GroupBox | QSizePolicy::TabWidget)) return s + m::kFrameSpacing;
  return s;
}

int QSpectrumStyle::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                              QStyleHintReturn* returnData) const {
  switch (hint) {
    case SH_EtchDisabledText:
    case SH_DitherDisabledText:
    case SH_Menu_AllowActiveAndDisabled:
    case SH_ComboBox_Popup:
    case SH_Menu_Scrollable:
    case SH_SpinControls_DisableOnBounds:
    case SH_DialogButtonBox_ButtonsHaveIcons:
    case SH_Menu_SelectionWrap:
      return 0;
    case SH_ComboBox_ListMouseTracking:
    case SH_Menu_MouseTracking:
    case SH_Menu_SloppySubMenus:
    case SH_TabBar_PreferNoArrows:
    case SH_SpinBox_AnimateButton:
    case SH_ItemView_ShowDecorationSelected:
      return 1;
    case SH_Slider_AbsoluteSetButtons:
      return Qt::LeftButton;
    case SH_DialogButtonLayout:
      return QDialogButtonBox::MacLayout;
    // The widget asking can be the tab widget or the bar itself, so both casts are tried. Without
    // a widget neither applies and the tabs are centred.
    case SH_TabBar_Alignment: {
      auto* tabs = qobject_cast<const QTabWidget*>(widget);
      auto* bar = qobject_cast<const QTabBar*>(widget);
      bool document = (tabs && tabs->documentMode()) || (bar && bar->documentMode());
      return document ? Qt::AlignLeft : Qt::AlignCenter;
    }
    case SH_Header_ArrowAlignment:
      return Qt::AlignRight;
    // Both rates are in milliseconds. Together with the threshold of 300 below, a held spin button
    // waits 300 ms before it repeats and then steps about every 50 ms.
    case SH_SpinBox_KeyPressAutoRepeatRate:
    case SH_SpinBox_ClickAutoRepeatRate:
      return 50;
    case SH_ComboBox_PopupFrameStyle:
      return QFrame::Panel | QFrame::Plain;
    case SH_SpinBox_ClickAutoRepeatThreshold:
      return 300;
    default:
      // This hint is the style's own and not one of Qt's, so it is caught before QCommonStyle sees
      // it. The flag it reports is the one ScrollBarRect reads for placing the buttons.
      if (hint == kScrollBarButtonsTogether) return QStyleSelector::sSliderButtonsOnSameSide ? 1 : 0;
      return QCommonStyle::styleHint(hint, option, widget, returnData);
  }
}

// Begins with QCommonStyle's size and then corrects it for each type. Tool buttons and size grips
// ignore that size, and menu items use it only when the option is not a menu item option.
QSize QSpectrumStyle::sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& contents,
                                       const QWidget* widget) const {
  QSize size = QCommonStyle::sizeFromContents(type, option, contents, widget);
  switch (type) {
    case CT_PushButton: {
      auto* button = qstyleoption_cast<const QStyleOptionButton*>(option);
      bool hasText = button && !button->text.isEmpty();
      QSize minimum(0, m::kButtonMinHeight);
      // Text buttons on non-modal dialogs get wider but flatter: a base size of 60 x 24 becomes 68
      // x 20 before the minimum is applied. Buttons without text keep the base size and only have
      // to reach the minimum height.
      if (hasText && QtManager::IsOnNonModalDialog(const_cast<QWidget*>(widget))) {
        size += QSize(8, -4);
        minimum = QSize(m::kPaletteButtonMinWidth, m::kPaletteButtonMinHeight);
      } else if (hasText) {
        size += QSize(12, 0);
        minimum = QSize(m::kModalButtonMinWidth, m::kButtonMinHeight);
      }
      // Comes after the text cases because it replaces their minimum while keeping their growth.
      // The height reductions add up, so a text button matching both this test and the non-modal
      // one loses 8 pixels before expandedTo raises it to the message button minimum. Buttons
      // without text are included.
      if (widget && IsMessageDialog(widget->parentWidget())) {
        size.rheight() -= 4;
        minimum = QSize(m::kMessageButtonMinWidth, m::kMessageButtonMinHeight);
      }
      return size.expandedTo(minimum);
    }
    case CT_ToolButton: {
      // Padding is added to the plain contents, not to the base size. A property that is not set
      // converts to 0 and therefore gives the 6 pixel padding; only the value 2 selects 4.
      int grow = widget && widget->property(style_property::kButtonStyleHint).toInt() == 2 ? 4 : 6;
      return contents + QSize(grow, grow);
    }
    case CT_ComboBox: {
      auto* combo = qstyleoption_cast<const QStyleOptionComboBox*>(option);
      // The field height is a lower bound, so a large font can still make the box taller. A
      // missing option counts as framed; line edits and spin boxes below follow the same rule,
      // with a line width under 1 standing for "no frame" in a line edit.
      size.setHeight(std::max(size.height(), combo && !combo->frame ? m::kFlatFieldHeight : m::kFieldHeight));
      return size;
    }
    case CT_LineEdit: {
      auto* frame = qstyleoption_cast<const QStyleOptionFrame*>(option);
      size.setHeight(std::max(size.height(), frame && frame->lineWidth < 1 ? m::kFlatFieldHeight : m::kFieldHeight));
      return size;
    }
    case CT_SpinBox: {
      auto* spin = qstyleoption_cast<const QStyleOptionSpinBox*>(option);
      size.setHeight(std::max(size.height(), spin && !spin->frame ? m::kFlatFieldHeight : m::kFieldHeight));
      return size;
    }
    case CT_SizeGrip:
      return QSize(m::kSizeGripSize, m::kSizeGripSize);
    case CT_MenuItem: {
      auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
      if (!item) return size;
      if (item->menuItemType == QStyleOptionMenuItem::Separator) return QSize(5, 5);
      // The row is as high as its text or its icon, whichever is larger, plus 6 pixels: with a
      // font height of 16 and a small icon size of 20, an item with an icon is 26 high and one
      // without is 22.
      int height = item->fontMetrics.height() + 6;
      if (!item->icon.isNull()) height = std::max(height, pixelMetric(PM_SmallIconSize, option, widget) + 6);
      int extra = item->menuItemType == QStyleOptionMenuItem::SubMenu ? 48 : 36;
      // The icon column is sized by the widest icon of the menu, not by this item's icon, so that
      // texts line up. For contents 100 wide, a column of 20 and a submenu the width is 100 + 20 +
      // 48 = 168.
      return QSize(contents.width() + item->maxIconWidth + extra, height);
    }
    case CT_HeaderSection: {
      auto* header = qstyleoption_cast<const QStyleOptionHeader*>(option);
      if (!header) return size;
      int width = size.width();
      if (!header->text.isEmpty()) width += 4;
      if (HeaderShowsSortIndicator(header, widget)) width += m::kSortIndicatorWidth;
      // QRect corners are inclusive, so this rectangle has the full width but one row less than
      // size. In an item view the adjustment adds that row back for a horizontal header: 80 x 20
      // becomes 80 x 19 here and 81 x 20 for a middle section.
      QRect rect(QPoint(0, 0), QPoint(width - 1, size.height() - 2));
      return AdjustHeaderSectionRect(rect, option, widget).size();
    }
    default:
      return size;
  }
}

// Widens a section by a pixel towards its neighbour so that adjacent sections overlap on a shared
// border line. An option that is not a header option leaves the rectangle as it was. The size
// calculation, the label and the arrow all go through here, so a change moves them together.
QRect QSpectrumStyle::AdjustHeaderSectionRect(const QRect& rect, const QStyleOption* option, const QWidget* widget) {
  auto* header = qstyleoption_cast<const QStyleOptionHeader*>(option);
  if (!header) return rect;
  QRect r = rect;
  bool horizontal = header->orientation == Qt::Horizontal;
  bool rtl = header->direction == Qt::RightToLeft;
  // The start is the top of a vertical header's section; for a horizontal one it is the left edge,
  // or the right edge when the layout runs right to left.
  auto growStart = [&] {
    if (!horizontal)
      r.setTop(r.top() - 1);
    else if (rtl)
      r.setRight(r.right() + 1);
    else
      r.setLeft(r.left() - 1);
  };
  auto growEnd = [&] {
    if (!horizontal)
      r.setBottom(r.bottom() + 1);
    else if (rtl)
      r.setLeft(r.left() - 1);
    else
      r.setRight(r.right() + 1);
  };
  bool last = header->position == QStyleOptionHeader::End || header->position == QStyleOptionHeader::OnlyOneSection;
  // Inside an item view the section also grows across the header, towards the view's outer edge,
  // and the last section closes its far end. A header elsewhere has no such frame to meet, so only
  // middle and end sections grow, and only at their start.
  if (widget && widget->parentWidget() && widget->parentWidget()->inherits("QAbstractItemView")) {
    if (horizontal)
      r.setTop(r.top() - 1);
    else
      r.setLeft(r.left() - 1);
    growStart();
    if (last) growEnd();
  } else if (header->position == QStyleOptionHeader::Middle || header->position == QStyleOptionHeader::End) {
    growStart();
  }
  return r;
}

QRect QSpectrumStyle::subElementRect(SubElement element, const QStyleOption* option, const QWidget* widget) const {
  if (!option) return QCommonStyle::subElementRect(element, option, widget);
  QRect r;
  switch (element) {
    case SE_ProgressBarContents:
      r = QCommonStyle::subElementRect(SE_ProgressBarGroove, option, widget).adjusted(1, 1, -1, -1);
      break;
    case SE_HeaderLabel: {
      auto* header = qstyleoption_cast<const QStyleOptionHeader*>(option);
      if (!header) return QRect();
      r = AdjustHeaderSectionRect(option->rect, option, widget).adjusted(m::kHeaderMargin, m::kHeaderMargin,
                                                                          -m::kHeaderMargin, -m::kHeaderMargin);
      // The side the text is aligned to gets 4 pixels of air and the other side 2. The sort
      // indicator's width comes off afterwards, under the same condition that added it in
      // sizeFromContents, so showing the indicator does not squeeze the text.
      r.setLeft(r.left() + (header->textAlignment & Qt::AlignLeft ? 4 : 2));
      r.setRight(r.right() - (header->textAlignment & Qt::AlignRight ? 4 : 2));
      if (HeaderShowsSortIndicator(header, widget)) r.setRight(r.right() - m::kSortIndicatorWidth);
      break;
    }
    case SE_HeaderArrow: {
      QRect section = AdjustHeaderSectionRect(option->rect, option, widget);
      int right = section.right() - (m::kHeaderMargin + 4);
      // Centres the 5 pixel high arrow: for a section with rows 0 to 19 this is (19 - 0 - 4) / 2 =
      // 7, so the arrow covers rows 7 to 11.
      int top = section.top() + (section.bottom() - section.top() - 4) / 2;
      r = QRect(right - 12, top, 13, 5);
      break;
    }
    case SE_ItemViewItemFocusRect:
      return QRect();
    case SE_LineEditContents:
      r = QCommonStyle::subElementRect(element, option, widget);
      // An even text height cannot be centred in an odd number of rows. Dropping one row fixes
      // that: 17 rows and a font of 14 become 16 rows with one free above and below.
      if (r.height() % 2 == 1 && option->fontMetrics.height() % 2 == 0) r.setHeight(r.height() - 1);
      return r;
    case SE_ShapedFrameContents: {
      auto* frame = qstyleoption_cast<const QStyleOptionFrame*>(option);
      if (!frame) return QCommonStyle::subElementRect(element, option, widget);
      int inset = 0;
      switch (frame->frameShape) {
        case QFrame::NoFrame:
          inset = 0;
          break;
        case QFrame::Box:
        case QFrame::WinPanel:
        case QFrame::StyledPanel:
          inset = 2;
          break;
        case QFrame::Panel:
          inset = 1;
          break;
        case QFrame::HLine:
        case QFrame::VLine:
          // A raised or sunken line is drawn with two tones and needs two pixels, a plain one
          // needs one.
          inset = (frame->state & (State_Raised | State_Sunken)) ? 2 : 1;
          break;
      }
      return frame->rect.adjusted(inset, inset, -inset, -inset);
    }
    case SE_PushButtonFocusRect:
    case SE_ComboBoxFocusRect:
      return option->rect;
    default:
      return QCommonStyle::subElementRect(element, option, widget);
  }
  // Mirrors the result within the option's rectangle for right-to-left widgets: columns 80 to 95
  // of 0 to 99 become 4 to 19. Cases that return earlier bypass this step.
  return visualRect(option->direction, option->rect, r);
}

QRect QSpectrumStyle::subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl sub,
                                     const QWidget* widget) const {
  if (!option) return QRect();
  QRect r;
  switch (control) {
    case CC_SpinBox: {
      auto* spin = qstyleoption_cast<const QStyleOptionSpinBox*>(option);
      if (!spin) return QRect();
      QRect inner = spin->frame ? option->rect.adjusted(m::kFrameWidth, m::kFrameWidth, -m::kFrameWidth, -m::kFrameWidth)
                                : option->rect;
      bool buttons = spin->buttonSymbols != QAbstractSpinBox::NoButtons;
      // Rounded up, so the upper button takes the odd row. With inner rows 0 to 18 half is 10: up
      // covers rows -1 to 9 and down 10 to 19. They touch without a gap, and each reaches one row
      // past the inner rectangle.
      int half = (inner.height() + 1) / 2;
      int left = inner.left() - (spin->frame ? 1 : 0);
      switch (sub) {
        case SC_SpinBoxFrame:
          r = option->rect;
          break;
        case SC_SpinBoxUp:
          if (!buttons) return QRect();
          r = QRect(QPoint(left, inner.top() - 1), QPoint(inner.left() + 15, inner.top() + half - 1));
          break;
        case SC_SpinBoxDown:
          if (!buttons) return QRect();
          r = QRect(QPoint(left, inner.top() + half), QPoint(inner.left() + 15, inner.bottom() + 1));
          break;
        case SC_SpinBoxEditField:
          // The buttons sit to the left of the text in a left-to-right layout, so the arrow column
          // comes off the left side, and only when there are buttons.
          r = inner.adjusted(buttons ? m::kArrowColumn : 0, 1, 0, -1);
          break;
        default:
          qCDebug(lcSpectrumStyle) << "no rectangle for spin box sub-control" << sub;
          return QRect();
      }
      break;
    }
    case CC_ComboBox: {
      auto* combo = qstyleoption_cast<const QStyleOptionComboBox*>(option);
      if (!combo) return QRect();
      int frame = combo->frame ? m::kFrameWidth : 0;
      switch (sub) {
        case SC_ComboBoxFrame:
          r = option->rect;
          break;
        case SC_ComboBoxListBoxPopup:
          r = option->rect.adjusted(1, 0, -1, 0);
          break;
        case SC_ComboBoxArrow:
          // The + 1 is needed because right() is the last column inside the rectangle. With
          // right() at 99, a frame of 1 and a column of 16 the arrow starts at 83 and ends at 98,
          // just inside the frame.
          r = QRect(option->rect.right() - frame - m::kArrowColumn + 1, option->rect.top() + frame, m::kArrowColumn,
                    option->rect.height() - 2 * frame);
          break;
        case SC_ComboBoxEditField: {
          int inset = combo->frame ? frame + 1 : 0;
          r = option->rect.adjusted(inset, inset, -inset - m::kArrowColumn, -inset);
          break;
        }
        default:
          qCDebug(lcSpectrumStyle) << "no rectangle for combo box sub-control" << sub;
          return QRect();
      }
      break;
    }
    case CC_ScrollBar:
      r = ScrollBarRect(option, sub, widget);
      break;
    case CC_Slider:
      r = SliderRect(option, sub, widget);
      break;
    default:
      return QCommonStyle::subControlRect(control, option, sub, widget);
  }
  return visualRect(option->direction, option->rect, r);
}

// The result is not mirrored yet; subControlRect does that. Buttons and groove are returned even
// for an empty range, while the slider and page areas need a range to exist.
QRect QSpectrumStyle::ScrollBarRect(const QStyleOptionComplex* option, SubControl sub, const QWidget* widget) const {
  auto* bar = qstyleoption_cast<const QStyleOptionSlider*>(option);
  if (!bar) return QRect();
  QRect rect = IsInScrollArea(widget) ? bar->rect : bar->rect.adjusted(1, 1, -1, -1);
  bool horizontal = bar->orientation == Qt::Horizontal;
  int length = horizontal ? rect.width() : rect.height();
  int thickness = horizontal ? rect.height() : rect.width();
  // Buttons are square until the bar gets too short, then each takes half of the length: a bar 20
  // long and 15 thick has buttons of 10. With separate buttons, a bar 100 long and 15 thick leaves
  // a groove of 70.
  int b = std::max(0, std::min(thickness, length / 2));
  auto along = [&](int start, int extent) {
    return horizontal ? QRect(rect.left() + start, rect.top(), extent, rect.height())
                      : QRect(rect.left(), rect.top() + start, rect.width(), extent);
  };
  bool together = QStyleSelector::sSliderButtonsOnSameSide;
  QRect subLine = together ? along(length - 2 * b, b) : along(0, b);
  QRect addLine = along(length - b, b);
  QRect groove = together ? along(0, length) : along(b, length - 2 * b);
  switch (sub) {
    case SC_ScrollBarSubLine:
      return subLine;
    case SC_ScrollBarAddLine:
      return addLine;
    case SC_ScrollBarGroove:
      return groove;
    case SC_ScrollBarFirst:
    case SC_ScrollBarLast:
    case SC_None:
      return QRect();
    case SC_ScrollBarSlider:
    case SC_ScrollBarSubPage:
    case SC_ScrollBarAddPage:
      break;
    default:
      qCDebug(lcSpectrumStyle) << "no rectangle for scroll bar sub-control" << sub;
      return QRect();
  }
  if (bar->maximum <= bar->minimum) return QRect();
  int room = horizontal ? groove.width() : groove.height();
  // All in 64 bits: a page step and range near the limits of int would overflow.
  int64_t range = static_cast<int64_t>(bar->maximum) - bar->minimum;
  // The slider takes the share of the groove that one page has of the whole content: a range of
  // 90, a page step of 10 and 70 pixels of room give 10 * 70 / 100 = 7. The lower bound of 1 keeps
  // the divisor from being zero.
  int64_t sliderLength = static_cast<int64_t>(bar->pageStep) * room / std::max<int64_t>(1, range + bar->pageStep);
  int minimum = proxy()->pixelMetric(PM_ScrollBarSliderMin, option, widget);
  if (range >= (int64_t(1) << 30)) sliderLength = minimum;
  // The lower bound is reduced to room when the groove is shorter than the minimum slider, because
  // std::clamp is undefined if its low bound exceeds the high one.
  sliderLength = std::clamp<int64_t>(sliderLength, std::min(minimum, room), room);
  int len = static_cast<int>(sliderLength);
  // Uses sliderPosition rather than the value, so the slider follows the mouse even when tracking
  // is off. The slider's own length is taken off the travel, which lets it end flush with the
  // groove at the maximum.
  int offset = sliderPositionFromValue(bar->minimum, bar->maximum, bar->sliderPosition, room - len, bar->upsideDown);
  int grooveStart = horizontal ? groove.left() - rect.left() : groove.top() - rect.top();
  QRect slider = along(grooveStart + offset, len);
  slider = horizontal ? slider.adjusted(0, 1, 0, -1) : slider.adjusted(1, 0, -1, 0);
  switch (sub) {
    case SC_ScrollBarSlider:
      return slider;
    case SC_ScrollBarSubPage:
      // The page area stops one pixel before the slider. With the slider at the very start the
      // right corner lies left of the left one, which makes the rectangle empty, as it should be.
      return horizontal ? QRect(QPoint(groove.left(), groove.top()), QPoint(slider.left() - 1, groove.bottom()))
                        : QRect(QPoint(groove.left(), groove.top()), QPoint(groove.right(), slider.top() - 1));
    default:
      return horizontal ? QRect(QPoint(slider.right() + 1, groove.top()), groove.bottomRight())
                        : QRect(QPoint(groove.left(), slider.bottom() + 1), groove.bottomRight());
  }
}

QRect QSpectrumStyle::SliderRect(const QStyleOptionComplex* option, SubControl sub, const QWidget* widget) const {
  auto* slider = qstyleoption_cast<const QStyleOptionSlider*>(option);
  if (!slider) return QRect();
  const QRect& rect = slider->rect;
  bool horizontal = slider->orientation == Qt::Horizontal;
  switch (sub) {
    case SC_SliderGroove:
      if (horizontal) {
        // The groove is two pixels thick around the centre and stops 3 pixels short of both ends:
        // in a slider 20 high starting at row 0, middle is 10 and the groove covers rows 9 and 10.
        int middle = rect.top() + rect.height() / 2;
        return QRect(QPoint(rect.left() + 3, middle - 1), QPoint(rect.right() - 3, middle));
      } else {
        int middle = rect.left() + rect.width() / 2;
        return QRect(QPoint(middle - 1, rect.top() + 3), QPoint(middle, rect.bottom() - 3));
      }
    case SC_SliderHandle: {
      int length = proxy()->pixelMetric(PM_SliderLength, option, widget);
      int thickness = proxy()->pixelMetric(PM_SliderControlThickness, option, widget);
      int space = proxy()->pixelMetric(PM_SliderSpaceAvailable, option, widget);
      int position = sliderPositionFromValue(slider->minimum, slider->maximum, slider->sliderPosition, space,
                                             slider->upsideDown);
      if (horizontal) {
        // Centres the handle across the slider. The lower bound of 0 keeps it from starting
        // outside the rectangle if a proxy style reports a handle thicker than the slider.
        int top = rect.top() + std::max(0, (rect.height() - thickness) / 2);
        return QRect(rect.left() + position, top, length, thickness);
      }
      int left = rect.left() + std::max(0, (rect.width() - thickness) / 2);
      return QRect(left, rect.top() + position, thickness, length);
    }
    default:
      return QRect();
  }
}

// The conversion to ARGB32 is what allows a scan line to be read as QRgb values with colours not
// multiplied by alpha. A null pixmap has no rows to loop over and comes back null.
QPixmap QSpectrumStyle::DisabledPixmap(const QPixmap& pixmap) {
  QImage image = pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
  for (int y = 0; y < image.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < image.width(); ++x) {
      QRgb p = line[x];
      // The weights add up to 32, so white stays 255 while pure red becomes 11 * 255 / 32 = 87.
      // The shift below leaves a quarter of the opacity, turning an alpha of 255 into 63.
      int grey = (11 * qRed(p) + 16 * qGreen(p) + 5 * qBlue(p)) / 32;
      line[x] = qRgba(grey, grey, grey, qAlpha(p) >> 2);
    }
  }
  QPixmap result = QPixmap::fromImage(image);
  // Carries over the ratio of the source so that a high resolution icon keeps its logical size
  // when disabled.
  result.setDevicePixelRatio(pixmap.devicePixelRatio());
  return result;
}

QPixmap QSpectrumStyle::generatedIconPixmap(QIcon::Mode mode, const QPixmap& pixmap, const QStyleOption*) const {
  return mode == QIcon::Disabled ? DisabledPixmap(pixmap) : pixmap;
}

}  // namespace VOADMQtManager
