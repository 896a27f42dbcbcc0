#include "VOADM_Translate.h"

#include <QTextDocument>

#include "Loc.h"

namespace qVOADM {
namespace internal {
namespace {

QString Shown(const char* text, int richText) {
  // Copied out of the translation's static buffer before anything else can translate.
  QString string = QString::fromUtf8(text ? text : "");
  if (richText == 0 && Qt::mightBeRichText(string)) string = Qt::convertFromPlainText(string, Qt::WhiteSpacePre);
  return string;
}

}  // namespace

QString Translate(const char* text, bool localise, VOADM_Item*, int richText) {
  if (!text) return QString();
  return Shown(localise ? LocTranslate(nullptr, text, false) : text, richText);
}

QString Translate(const char* context, const char* text, VOADM_Item*, int richText) {
  if (!context || !text) return QString();
  return Shown(LocTranslate(context, text, false), richText);
}

}  // namespace internal
}  // namespace qVOADM
