// The product's help item as the user picks it from the help menu: it opens the product's web page
// in the browser, and it opens only web addresses.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RunningProduct.h"
#include "SystemLog.h"

extern const char* Qel_ProductWebPageAddress();

namespace {

// The help menu's group of the product, where its item "kerbix" sits (a palette item shares the text).
constexpr const char* kPickHelpItem = "menu kerbix \"Orbane  \"";

std::vector<std::string> OpenedAddresses() {
  std::vector<std::string> opened;
  const std::string prefix = "Open URL: ";
  for (const std::string& line : platform::SystemLogLines())
    if (line.compare(0, prefix.size(), prefix) == 0) opened.push_back(line.substr(prefix.size()));
  return opened;
}

class HelpItem : public RunningProduct {};

TEST_F(HelpItem, PickingItOpensTheProductsWebPage) {
  Start();
  platform::ClearSystemLog();
  ASSERT_EQ(Run(kPickHelpItem), "");
  EXPECT_EQ(OpenedAddresses(), std::vector<std::string>{Qel_ProductWebPageAddress()});
  EXPECT_EQ(std::string(Qel_ProductWebPageAddress()).rfind("https://", 0), 0u);
  EXPECT_EQ(host.Violations(), 0) << FirstViolation();
}

TEST_F(HelpItem, OnlyHttpAndHttpsAddressesAreOpened) {
  Start();
  ASSERT_NE(plugin->GetHelpMenu(), nullptr);
  struct Case {
    const char* address;
    bool opened;
  } cases[] = {
      {"http://example.org/help", true},
      {"https://example.org/help", true},
      {"HTTPS://EXAMPLE.ORG/", true},  // the scheme in any case
      {"Http://example.org/", true},
      {"ftp://example.org/help", false},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {" https://example.org/", false},  // not at the start
      {"https//example.org/", false},
      {"httpx://example.org/", false},
      {"http:/example.org/", false},
      {"", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.address);
    plugin->GetHelpMenu()->SetAddress(c.address);
    platform::ClearSystemLog();
    ASSERT_EQ(Run(kPickHelpItem), "");
    EXPECT_EQ(OpenedAddresses(), c.opened ? std::vector<std::string>{c.address} : std::vector<std::string>{});
  }
  EXPECT_EQ(host.Violations(), 0) << FirstViolation();
}

}  // namespace
