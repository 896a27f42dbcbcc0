/*
 * Implements a text label on QLabel whose number, when it has one, lives in a dimension controller
 * that reads and writes the label's text. The public constructors all run through one that builds
 * the controller before any text or font is set. Colour setters work on the widget's palette, and
 * alignment setters replace one axis and keep the other, except for the word-wrapped centring,
 * which sets both. A mouse press goes to the tracker first and reaches the click hook and QLabel
 * only if tracking lets it through.
 */
#include "VOADM_Label.h"

#include <cmath>

#include <QMouseEvent>

#include "Loc.h"
#include "VOADM_DimensionController.h"
#include "VOADM_Hooks.h"
#include "WindowAutomation.h"
#include "VOADM_Tracker.h"

namespace qVOADM {

VOADM_Label::VOADM_Label(VOADM_ItemParent* parent, ADMItemType type)
    : VOADM_Label(parent, type, false, nullptr, false) {}

VOADM_Label::VOADM_Label(VOADM_ItemParent* parent, const char* text, bool localise)
    : VOADM_Label(parent, kADMLabelItem, true, text, localise) {}

VOADM_Label::VOADM_Label(VOADM_ItemParent* parent, ADMItemType type, bool withText, const char* initial, bool localise)
    : VOADM_QMetaObjectProxy(parent, type) {
  // The text is the controller's field; the label has no editing of its own, so both setters
  // just show the text.
  auto show = [this](const QString& text) { setText(text); };
  fDimension = std::make_unique<DimensionController>([this] { return text(); }, show, show,
                                                     Dimension(0.0, kADMPointUnits), false);
  SetItemKind(kerbix_sdk::kLabelKind);
  // Only the vertical part changes; the horizontal alignment QLabel started with is kept.
  setAlignment((alignment() & Qt::AlignHorizontal_Mask) | Qt::AlignTop);
  // A label made with its text takes it before its font, so that it is sized once, for that
  // text, not first for the controller's zero.
  if (withText) SetText(initial, localise, false);
  SetFont(kADMDefaultFont);
}

VOADM_Label::~VOADM_Label() = default;

void VOADM_Label::SetUnits(ADMUnits units) { fDimension->ChangeUnits(units); }

// The value is in points whatever units ChangeUnits has set; GetFloatValue converts back to points
// in the same way.
void VOADM_Label::SetFloatValue(double points) { fDimension->SetMagnitudeInUnits(Dimension(points, kADMPointUnits)); }

double VOADM_Label::GetFloatValue() const { return fDimension->GetDimension().ValueExpressedIn(kADMPointUnits); }

void VOADM_Label::SetWidth(int32_t width, bool wordWrap) {
  if (!wordWrap) {
    VOADM_Item::SetWidth(width);
    return;
  }
  // Wrapping has to be on before heightForWidth is asked, or the height would be measured for
  // unwrapped lines.
  setWordWrap(true);
  Size(width, heightForWidth(width));
}

void VOADM_Label::SetJustify(ADMJustify justify) {
  // Stays empty for a value outside the three below, which clears the horizontal flags and leaves
  // the vertical ones.
  Qt::Alignment horizontal;
  if (justify == kADMLeftJustify) horizontal = Qt::AlignLeft;
  else if (justify == kADMCenterJustify) horizontal = Qt::AlignHCenter;
  else if (justify == kADMRightJustify) horizontal = Qt::AlignRight;
  setAlignment((alignment() & Qt::AlignVertical_Mask) | horizontal);
}

void VOADM_Label::CenterVertically() { setAlignment((alignment() & Qt::AlignHorizontal_Mask) | Qt::AlignVCenter); }

void VOADM_Label::CenterWordWrapped() {
  setAlignment(Qt::AlignCenter);
  setWordWrap(true);
}

void VOADM_Label::SetTextColor(ADMColor color) {
  // A palette role is preferred, since the text then follows later palette changes; only a colour
  // without a role is written into the palette as a fixed value.
  QPalette::ColorRole role = IADMDrawer::ADM2QtColorRole(color, this);
  if (role != QPalette::NoRole) {
    setForegroundRole(role);
    return;
  }
  QColor shown;
  IADMDrawer::ADM2QtColor(color, shown, this);
  SetTextQColor(shown);
}

void VOADM_Label::SetTextColor(const _t_ADMRGBColor& color) { SetTextQColor(ADM2QtRGBColor(color)); }

void VOADM_Label::SetTextQColor(const QColor& color) {
  QPalette::ColorRole role = foregroundRole();
  if (role == QPalette::NoRole) role = QPalette::WindowText;
  QPalette shown = palette();
  // Without a colour group this writes the active, inactive and disabled colours alike, so the
  // disabled one has to be set after it.
  shown.setColor(role, color);
  // Disabled text: half-way between the colour's grey and the disabled background.
  const int grey = (11 * color.red() + 16 * color.green() + 5 * color.blue()) / 32;
  // Pure red (255, 0, 0) has the grey 2805 / 32 = 87; on a disabled background of (240, 240, 240)
  // the disabled text becomes (163, 163, 163).
  const QColor background = shown.color(QPalette::Disabled, backgroundRole());
  shown.setColor(QPalette::Disabled, role,
                 QColor((grey + background.red()) / 2, (grey + background.green()) / 2, (grey + background.blue()) / 2));
  setPalette(shown);
}

void VOADM_Label::SetBackgroundColor(ADMColor color) {
  IADMDrawer::SetBackgroundOf(this, color, QPalette::Window);
  // Without this Qt would not fill the label with the palette's background colour.
  setAutoFillBackground(true);
}

void VOADM_Label::SetBackgroundColor(const _t_ADMRGBColor& color) {
  IADMDrawer::SetBackgroundOf(this, ADM2QtRGBColor(color), QPalette::Window);
  setAutoFillBackground(true);
}

// Null removes the buddy.
void VOADM_Label::SetDefaultItem(VOADM_Item* item) { setBuddy(item ? item->GetWidget() : nullptr); }

void VOADM_Label::mousePressEvent(QMouseEvent* event) {
  const QPointF at = event->position();
  // The tracker takes whole pixels, so the position is rounded: (10.5, 3.2) becomes (11, 3).
  IADMTracker tracker(kADMButtonDownAction, IADMTracker::KeyboardModifierBits(event->modifiers()), kADMNullKey,
                      static_cast<int32_t>(std::lround(at.x())), static_cast<int32_t>(std::lround(at.y())));
  if (!TrackInsideContext(*this, tracker)) return;
  internal::RunHook("OnLabelClicked", [&] { CallSlot("OnLabelClicked"); });
  QLabel::mousePressEvent(event);
}

// Uses the constructor without text, so here the font is set before the text, the reverse of a
// label made with its text.
VOADM_MultiLineLabel::VOADM_MultiLineLabel(VOADM_ItemParent* parent, const char* text)
    : VOADM_Label(parent, kADMMultiLineLabelItem) {
  SetText(text, true, true);
  setFrameShape(QFrame::Box);
  setMargin(2);
  setWordWrap(true);
}

}  // namespace qVOADM
