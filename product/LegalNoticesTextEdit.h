// The read-only rich-text view that shows the legal notices.
#pragma once
#include <QTextEdit>

#include "VOADM_Item.h"

class LegalNoticesTextEdit : public qVOADM::VOADM_QMetaObjectProxy<qVOADM::VOADM_Item, QTextEdit> {
  Q_OBJECT

 public:
  LegalNoticesTextEdit(qVOADM::VOADM_ItemParent* parent, const char* text, bool localise);
  ~LegalNoticesTextEdit() override;
};
