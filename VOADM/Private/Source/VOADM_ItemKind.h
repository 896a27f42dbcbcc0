// The kind of item a widget shows, as the host's window automation reads it ("edit", "group",
// "custom", "button").
#pragma once
#include <QWidget>

namespace qVOADM {
namespace internal {

constexpr const char* kItemKindProperty = "_voadm_kind";

inline void SetItemKind(QWidget* widget, const char* kind) {
  if (widget) widget->setProperty(kItemKindProperty, QString::fromLatin1(kind));
}

}  // namespace internal
}  // namespace qVOADM
