// The kinds of widget the Spectrum style treats apart, recognised in one place.
#pragma once

class QObject;
class QWidget;

namespace VOADMQtManager {

enum class TextInputKind { kNone, kReadOnly, kWritable };

// Line edits, text edits, plain text edits and spin boxes, read-only or writable; an editable
// combo box is writable.
TextInputKind TextInputKindOf(const QWidget* widget);
// A class of the object's meta-object chain is named so, with or without a namespace.
bool InheritsClass(const QObject* object, const char* name);
// A toolkit palette ("VOADM_NonModalDialog").
bool IsPaletteDialog(const QWidget* widget);
// A toolkit message dialog or Qt's progress dialog: buttons there are smaller.
bool IsMessageDialog(const QWidget* widget);

}  // namespace VOADMQtManager
