// The records behind the annotator suite's handles and the drawers of one "AI Draw" message.
#pragma once
#include <string>

#include "AIAnnotator.h"
#include "AIAnnotatorDrawer.h"
#include "kerbix/HandleTable.h"

struct _AIAnnotator : kerbix_host::HostObject {
  std::string name;
  bool active = false;
};

struct _AIAnnotatorDrawer : kerbix_host::HostObject {
  AIReal opacity = 1;
  AIReal lineWidth = 1;
  AIRGBColor color{0, 0, 0};
  bool antiAlias = true;
  bool dashed = false;
};
