/*
 * Sets up the view once, at construction: no editing, keyboard focus by click and not by Tab, and
 * a narrow document margin.
 */
#include "LegalNoticesTextEdit.h"

#include <QTextDocument>

#include "VOADM_Types.h"

LegalNoticesTextEdit::LegalNoticesTextEdit(qVOADM::VOADM_ItemParent* parent, const char* text, bool localise)
    : VOADM_QMetaObjectProxy(parent, qVOADM::kADMReadOnlyMultiLineTextEditItem) {
  setReadOnly(true);
  setFocusPolicy(Qt::ClickFocus);
  SetFont(qVOADM::kADMDefaultFont);
  SetText(text, localise);
  document()->setDocumentMargin(2);
}

LegalNoticesTextEdit::~LegalNoticesTextEdit() = default;
