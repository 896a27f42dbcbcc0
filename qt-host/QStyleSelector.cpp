/*
 * Keeps the host's suite pointers and two drawing switches as static data, and passes style,
 * colour and palette questions on to QSpectrumStyle. AcquireSuites fills the pointers; they are
 * null before it has run, so code that reads them must run after it or test them, as
 * SharedResources does. QtManager::Create calls it ahead of the master style and installs the icon
 * resources once the application exists. QtManager::Destroy removes those resources but does not
 * reset the pointers, which the next application finds still held.
 */
#include "QStyleSelector.h"

#include "AIContext.h"
#include "AIPanel.h"
#include "AIPreference.h"
#include "AIUser.h"
#include "AIUserInterfaceTheme.h"
#include "QSpectrumStyle.h"
#include "SPBasic.h"
#include "SPBlocks.h"
#include "SuitePointers.h"
#include "SuiteVersions.h"
#include "VOADM_Assert.h"

// Qt's resource compiler generates both functions outside any namespace. Declared inside
// VOADMQtManager they would name other functions and fail to link.
int qInitResources_IllustratorSpectrumIcons();
int qCleanupResources_IllustratorSpectrumIcons();

namespace VOADMQtManager {

AIPreferenceSuite* QStyleSelector::sAIPreference = nullptr;
AIContextSuite* QStyleSelector::sAIAppContext = nullptr;
AIUserSuite* QStyleSelector::sAIUser = nullptr;
SPBlocksSuite* QStyleSelector::sSPBlocks = nullptr;
AIPanelSuite* QStyleSelector::sAIPanel = nullptr;
AIUserInterfaceThemeSuite* QStyleSelector::sAIUITheme = nullptr;
bool QStyleSelector::sSliderButtonsOnSameSide = false;
bool QStyleSelector::sAntialiasingDisabled = false;

namespace {

// The style's own copies of these suites, in the versions the suite table gives every release.
constexpr int32_t kPreferenceVersion = kerbix_sdk::CommonVersion(kAIPreferenceSuite);
constexpr int32_t kContextVersion = kerbix_sdk::CommonVersion(kAIContextSuite);
constexpr int32_t kUserVersion = kerbix_sdk::CommonVersion(kAIUserSuite);
constexpr int32_t kBlocksVersion = kerbix_sdk::CommonVersion(kSPBlocksSuite);
constexpr int32_t kPanelVersion = kerbix_sdk::CommonVersion(kAIPanelSuite);
constexpr int32_t kThemeVersion = kerbix_sdk::CommonVersion(kAIUserInterfaceThemeSuite);

// Fills a pointer that is still null and tells whether this call did so. A held pointer returns
// false without asking the host, so repeated calls do not acquire the suite again. A failed
// acquire also returns false but leaves the pointer null, so a later call tries once more.
template <class Suite>
bool Acquire(Suite*& pointer, const char* name, int32_t version) {
  if (pointer) return false;
  const void* table = nullptr;
  if (sSPBasic->AcquireSuite(name, version, &table) == kSPNoError)
    pointer = static_cast<Suite*>(const_cast<void*>(table));
  return pointer != nullptr;
}

}  // namespace

int QStyleSelector::AcquireSuites() {
  VOADM_ASSERT(sSPBasic, "QStyleSelector");
  // True means the suite was acquired just now, so the preference is read at that moment and later
  // calls keep the switch as it is. A failed read leaves it unchanged.
  if (Acquire(sAIPreference, kAIPreferenceSuite, kPreferenceVersion)) {
    AIBoolean together = 0;
    if (sAIPreference->GetBooleanPreference(nullptr, "uiScrollButtonPosition", &together) == kSPNoError)
      sSliderButtonsOnSameSide = together != 0;
  }
  // Tests the pointer and not the result of Acquire, which is also false for a suite already held.
  VOADM_ASSERT(sAIPreference, "QStyleSelector");
  Acquire(sAIAppContext, kAIContextSuite, kContextVersion);
  VOADM_ASSERT(sAIAppContext, "QStyleSelector");
  Acquire(sAIUser, kAIUserSuite, kUserVersion);
  VOADM_ASSERT(sAIUser, "QStyleSelector");
  Acquire(sSPBlocks, kSPBlocksSuite, kBlocksVersion);
  VOADM_ASSERT(sSPBlocks, "QStyleSelector");
  Acquire(sAIPanel, kAIPanelSuite, kPanelVersion);
  VOADM_ASSERT(sAIPanel, "QStyleSelector");
  Acquire(sAIUITheme, kAIUserInterfaceThemeSuite, kThemeVersion);
  VOADM_ASSERT(sAIUITheme, "QStyleSelector");
  return 0;
}

int QStyleSelector::InstallIconResources() { return qInitResources_IllustratorSpectrumIcons(); }

int QStyleSelector::UninstallIconResources() { return qCleanupResources_IllustratorSpectrumIcons(); }

QStyle* QStyleSelector::RedirectStyle(QWidget* widget, QStyle* style, bool* resolved) {
  return QSpectrumStyle::RedirectStyle(widget, style, resolved);
}

QStyle* QStyleSelector::GetMasterInstance() { return QSpectrumStyle::GetMasterInstance(); }

QStyle* QStyleSelector::CreateInstance() { return QSpectrumStyle::CreateInstance(); }

bool QStyleSelector::IsInDarkMode() { return QSpectrumStyle::IsInDarkMode(); }

bool QStyleSelector::ShouldRetainNativeStyle(QWidget* widget) { return QSpectrumStyle::ShouldRetainNativeStyle(widget); }

QColor QStyleSelector::GetControlColor(QWidget* widget, QtManager::EControlColor which, bool enabled) {
  return QSpectrumStyle::GetControlColor(widget, which, enabled);
}

QPalette QStyleSelector::GetPalette(QtManager::EControlPalette which) { return QSpectrumStyle::GetPalette(which); }

QPalette QStyleSelector::GetPalette(QWidget* widget, const char* className) {
  return QSpectrumStyle::GetPalette(widget, className);
}

void QStyleSelector::SetupUIColorScheme(double brightness) { QSpectrumStyle::SetupUIColorScheme(brightness); }

void QStyleSelector::UpdateUIColorScheme() { QSpectrumStyle::UpdateAIUIColorScheme(); }

}  // namespace VOADMQtManager
