// The host drawing its window: every active annotator gets one "AI Draw" message with a drawer
// that lives for that message only.
#pragma once
#include "kerbix/Host.h"

namespace kerbix_host {

// Returns how many annotators were asked to draw.
int DrawAnnotators(Host& host);

}  // namespace kerbix_host
