// The toolkit's way of opening a web page or a file in the browser.
#pragma once

namespace qVOADM {

class VOADM_HyperlinkLabel {
 public:
  static bool OpenURLInBrowser(const char* address);
};

}  // namespace qVOADM
