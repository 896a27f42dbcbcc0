/*
 * Sorts widgets into the kinds that the style draws differently, by cast where the class is known
 * here and by class name otherwise. The functions keep no state and accept null, which belongs to
 * no kind.
 */
#include "SpectrumWidgetKinds.h"

#include <cstring>

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

#include "VOADM_NonModalDialog.h"

namespace VOADMQtManager {

TextInputKind TextInputKindOf(const QWidget* widget) {
  if (!widget) return TextInputKind::kNone;
  auto kind = [](bool readOnly) { return readOnly ? TextInputKind::kReadOnly : TextInputKind::kWritable; };
  if (auto* edit = qobject_cast<const QLineEdit*>(widget)) return kind(edit->isReadOnly());
  if (auto* edit = qobject_cast<const QTextEdit*>(widget)) return kind(edit->isReadOnly());
  if (auto* edit = qobject_cast<const QPlainTextEdit*>(widget)) return kind(edit->isReadOnly());
  if (auto* spin = qobject_cast<const QAbstractSpinBox*>(widget)) return kind(spin->isReadOnly());
  // A combo box that is not editable has no text to type in, so it is no text input at all, not a
  // read-only one.
  if (auto* combo = qobject_cast<const QComboBox*>(widget))
    return combo->isEditable() ? TextInputKind::kWritable : TextInputKind::kNone;
  return TextInputKind::kNone;
}

bool InheritsClass(const QObject* object, const char* name) {
  if (!object || !name) return false;
  size_t length = std::strlen(name);
  for (const QMetaObject* meta = object->metaObject(); meta; meta = meta->superClass()) {
    const char* cls = meta->className();
    size_t clsLength = std::strlen(cls);
    // Compares the end of the class name, then what stands before it. For "VOADM_MessageDialog"
    // (19 characters), "qVOADM::VOADM_MessageDialog" (27) matches because the character at index 7
    // is a colon; "MyVOADM_MessageDialog" does not, and the search goes on with its base class.
    if (clsLength < length || std::strcmp(cls + clsLength - length, name) != 0) continue;
    if (clsLength == length || (clsLength > length + 1 && cls[clsLength - length - 1] == ':')) return true;
  }
  return false;
}

bool IsPaletteDialog(const QWidget* widget) {
  // Either test is enough: the C++ type, or a class name in the meta-object chain when the cast
  // finds nothing.
  return dynamic_cast<const qVOADM::VOADM_NonModalDialog*>(widget) != nullptr ||
         InheritsClass(widget, "VOADM_NonModalDialog");
}

bool IsMessageDialog(const QWidget* widget) {
  return InheritsClass(widget, "VOADM_MessageDialog") || InheritsClass(widget, "QProgressDialog");
}

}  // namespace VOADMQtManager
