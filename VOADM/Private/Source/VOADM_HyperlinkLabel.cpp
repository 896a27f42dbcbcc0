// The browser is opened once the platform's URL opener stands; until then nothing is opened.
#include "VOADM_HyperlinkLabel.h"

namespace qVOADM {

bool VOADM_HyperlinkLabel::OpenURLInBrowser(const char*) { return false; }

}  // namespace qVOADM
