// The header a tab list box can hold above its rows: any widget with a preferred height.
#pragma once
#include <QWidget>

namespace qVOADM {

class VOADM_TabListBoxHeader : public QWidget {
 public:
  using QWidget::QWidget;
};

}  // namespace qVOADM
