// What the Spectrum style draws itself: the primitives, controls and complex controls, each handed
// to its drawing routine, with the routines in files by control family (frames and fields,
// buttons, menus and lists, bars). Everything else is drawn by the common style.
#include <QPainter>
#include <QStyleOption>

#include "QSpectrumStyle.h"

namespace VOADMQtManager {

// Sorts every paint request by its element or control value and passes it to one drawing routine,
// in three switches of the same shape. Each entry point returns at once when the option or the
// painter is null, so the routines behind it can use both without a check. A case that returns
// without drawing suppresses that element, while a value with no case goes to QCommonStyle. The
// common style splits composite elements into parts and asks the style for those, so control often
// comes back into these switches for the pieces.
void QSpectrumStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                                   const QWidget* widget) const {
  if (!option || !painter) return;
  const QRect& r = option->rect;
  switch (element) {
    case PE_Frame:
      DrawFramePrimitive(option, painter, widget);
      return;
    case PE_FrameGroupBox:
      // The last argument leaves out the ring of window colour, so only the outline itself is
      // painted over what lies behind the group box.
      DrawFrame(r, option, painter, widget, false);
      return;
    case PE_FrameTabWidget:
      DrawTabWidgetFrame(option, painter, widget);
      return;
    case PE_FrameLineEdit:
    case PE_PanelLineEdit:
      // The element is handed on because the frame and the panel of a line edit share one routine.
      DrawLineEdit(element, option, painter, widget);
      return;
    case PE_FrameMenu:
      DrawMenuFrame(option, painter, widget);
      return;
    case PE_PanelButtonTool:
      DrawToolButtonPanel(option, painter, widget);
      return;
    // The minus symbol shares the down arrow and the plus symbol the up arrow, so a spin box set
    // to plus and minus still shows arrows.
    case PE_IndicatorArrowDown:
    case PE_IndicatorSpinDown:
    case PE_IndicatorSpinMinus:
      // DrawArrow works in fractions of a pixel, hence the QRectF. The false picks the arrow
      // indicator colours and not those of a scroll bar.
      DrawArrow(QRectF(r), Qt::DownArrow, option, painter, false);
      return;
    case PE_IndicatorArrowUp:
    case PE_IndicatorSpinUp:
    case PE_IndicatorSpinPlus:
      DrawArrow(QRectF(r), Qt::UpArrow, option, painter, false);
      return;
    case PE_IndicatorArrowLeft:
      DrawArrow(QRectF(r), Qt::LeftArrow, option, painter, false);
      return;
    case PE_IndicatorArrowRight:
      DrawArrow(QRectF(r), Qt::RightArrow, option, painter, false);
      return;
    case PE_IndicatorBranch:
      DrawBranchIndicator(option, painter);
      return;
    case PE_IndicatorCheckBox:
    case PE_IndicatorItemViewItemCheck:
      DrawCheckIndicator(option, painter);
      return;
    case PE_IndicatorRadioButton:
      DrawRadioIndicator(option, painter);
      return;
    case PE_IndicatorHeaderArrow:
      DrawHeaderArrow(option, painter);
      return;
    case PE_IndicatorMenuCheckMark:
      DrawMenuCheckMark(option, painter, widget);
      return;
    case PE_IndicatorToolBarSeparator:
      DrawToolBarSeparator(option, painter);
      return;
    case PE_PanelTipLabel:
      painter->fillRect(r, option->palette.toolTipBase());
      return;
    case PE_IndicatorItemViewItemDrop:
      DrawItemDropIndicator(option, painter);
      return;
    // These must return here and not fall to the default: PE_FrameFocusRect, for one, would then
    // get the common style's focus rectangle on top of the Spectrum drawing.
    case PE_FrameDefaultButton:
    case PE_FrameFocusRect:
    case PE_FrameButtonTool:
    case PE_FrameTabBarBase:
    case PE_IndicatorProgressChunk:
      return;
    default:
      QCommonStyle::drawPrimitive(element, option, painter, widget);
  }
}

// CE_PushButton, CE_TabBarTab and CE_ProgressBar have no case of their own. The common style takes
// them apart and requests the bevel, shape, groove, contents and label one by one, which then
// arrive here.
void QSpectrumStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                                 const QWidget* widget) const {
  if (!option || !painter) return;
  switch (element) {
    case CE_PushButtonBevel:
      DrawPushButtonBevel(option, painter, widget);
      return;
    case CE_PushButtonLabel:
      DrawPushButtonLabel(option, painter, widget);
      return;
    case CE_TabBarTabShape:
      DrawTabShape(option, painter, widget);
      return;
    case CE_TabBarTabLabel:
      DrawTabLabel(option, painter, widget);
      return;
    case CE_ProgressBarGroove:
      DrawProgressBarGroove(option, painter);
      return;
    case CE_ProgressBarContents:
      DrawProgressBarContents(option, painter, widget);
      return;
    case CE_ProgressBarLabel:
      DrawProgressBarLabel(option, painter);
      return;
    case CE_MenuItem:
      DrawMenuItem(option, painter, widget);
      return;
    case CE_ToolButtonLabel:
      DrawToolButtonLabel(option, painter, widget);
      return;
    case CE_HeaderSection:
      DrawHeaderSection(option, painter, widget);
      return;
    case CE_HeaderLabel:
      DrawHeaderLabel(option, painter, widget);
      return;
    case CE_SizeGrip:
      DrawSizeGrip(option, painter, widget);
      return;
    case CE_ScrollBarAddLine:
    case CE_ScrollBarSubLine:
      // The element goes along so that one routine can tell the two ends of the scroll bar apart.
      DrawScrollBarArrow(element, option, painter);
      return;
    case CE_ScrollBarSlider:
      DrawScrollBarSlider(option, painter);
      return;
    // Nothing is painted for the page areas and the first and last parts, so whatever was drawn
    // beneath them stays visible.
    case CE_ScrollBarAddPage:
    case CE_ScrollBarSubPage:
    case CE_ScrollBarFirst:
    case CE_ScrollBarLast:
      return;
    case CE_ComboBoxLabel:
      DrawComboBoxLabel(option, painter, widget);
      return;
    case CE_ShapedFrame:
      DrawShapedFrame(option, painter, widget);
      return;
    default:
      QCommonStyle::drawControl(element, option, painter, widget);
  }
}

// Title bars, dials and the MDI controls have no case and are left to the common style.
void QSpectrumStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                                        const QWidget* widget) const {
  if (!option || !painter) return;
  switch (control) {
    case CC_SpinBox:
      DrawSpinBox(option, painter, widget);
      return;
    case CC_ComboBox:
      DrawComboBox(option, painter, widget);
      return;
    case CC_ScrollBar:
      DrawScrollBar(option, painter, widget);
      return;
    case CC_Slider:
      DrawSlider(option, painter, widget);
      return;
    case CC_ToolButton:
      DrawToolButton(option, painter, widget);
      return;
    case CC_GroupBox:
      DrawGroupBox(option, painter, widget);
      return;
    default:
      QCommonStyle::drawComplexControl(control, option, painter, widget);
  }
}

}  // namespace VOADMQtManager
