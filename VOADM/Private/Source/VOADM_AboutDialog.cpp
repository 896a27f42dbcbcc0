/*
 * Shows a name, a text and a build date stacked in a dialog that the constructor itself runs,
 * provided the user may be interacted with. BuildItems creates the three labels and stores them in
 * fItems, so it has to run before OnBoundsChanged, which stacks them and sizes the dialog around
 * them. A change in an item ends the dialog.
 */
#include "VOADM_AboutDialog.h"

#include <cstring>

#include <QDate>
#include <QLocale>

#include "VOADM_Label.h"
#include "VOADM_UserInteraction.h"

namespace qVOADM {

VOADM_AboutDialog::VOADM_AboutDialog(const char* name, const char* text, const char* buildDate, bool patentLine)
    : fName(name ? name : ""), fText(text ? text : ""), fBuildDate(buildDate ? buildDate : ""), fPatentLine(patentLine) {
  if (VOADM_InteractWithUser()) Modal("", true);
}

// Expects a three-letter English month, a two-character day padded with a space, and the year from
// offset 7. A day field of " 7" gives 7 and "17" gives 17. Text that does not fit, or names an
// impossible day, is returned unchanged.
QString VOADM_AboutDialog::ShownBuildDate(const char* buildDate) {
  static const char* const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                        "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  const QString unchanged = QString::fromUtf8(buildDate ? buildDate : "");
  if (!buildDate || std::strlen(buildDate) < 11) return unchanged;
  int month = 0;
  for (int i = 0; i < 12 && !month; ++i)
    if (std::strncmp(buildDate, kMonths[i], 3) == 0) month = i + 1;
  const char tens = buildDate[4], ones = buildDate[5];
  if (!month || ones < '0' || ones > '9' || (tens != ' ' && (tens < '0' || tens > '9'))) return unchanged;
  const int day = (tens == ' ' ? 0 : tens - '0') * 10 + (ones - '0');
  bool ok = false;
  const int year = QString::fromUtf8(buildDate + 7).trimmed().toInt(&ok);
  const QDate date(year, month, day);
  if (!ok || !date.isValid()) return unchanged;
  return QLocale().toString(date, QLocale::LongFormat);
}

void VOADM_AboutDialog::BuildItems() {
  auto* name = new VOADM_Label(this, fName.c_str(), false);
  name->SetFont(kADMBoldDialogFont);
  auto* text = new VOADM_Label(this, fText.c_str(), false);
  auto* date = new VOADM_Label(this, "", false);
  date->setText(ShownBuildDate(fBuildDate.c_str()));
  // The label was created empty, so it needs resizing once it has its text.
  date->resize(date->sizeHint());
  fItems[0] = name;
  fItems[1] = text;
  fItems[2] = date;
}

void VOADM_AboutDialog::OnBoundsChanged() {
  const VOADM_Dimensions& metrics = GetDimensions();
  int top = metrics.GetTopMargin();
  int widest = 0;
  for (VOADM_Item* item : fItems) {
    QWidget* widget = item->GetWidget();
    widget->move(metrics.GetLeftMargin(), top);
    top += widget->height() + 7;
    widest = std::max(widest, widget->width());
  }
  // The gap of 7 added after the last label is taken off again.
  Size(metrics.GetLeftMargin() + widest + metrics.GetRightMargin(), top - 7 + metrics.GetBottomMargin());
  CenterOnScreen();
}

void VOADM_AboutDialog::OnItemChanged(VOADM_Item*) { EndModal(0); }

}  // namespace qVOADM
