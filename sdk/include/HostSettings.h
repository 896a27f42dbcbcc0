// The settings the stand-in host hands to the platform stand-ins inside the plug-in. They travel
// as environment variables of the one process: the host sets them, the platform reads them.
#pragma once
#include <stdint.h>

namespace kerbix_sdk {

// The shared user data folder, a path. Unset: kDataHomeSetting, else ~/.local/share.
inline constexpr char kSharedFolderSetting[] = "KERBIX_SHARED_FOLDER";
// The system's own user data folder, the shared folder's fallback.
inline constexpr char kDataHomeSetting[] = "XDG_DATA_HOME";
// The folder of the host's own bundles, one folder per bundle identifier.
inline constexpr char kHostBundlesSetting[] = "KERBIX_HOST_BUNDLES";
// The modifier keys held now, a number (decimal or 0x hexadecimal). Unset: none.
inline constexpr char kKeyModifiersSetting[] = "KERBIX_KEY_MODIFIERS";
// The Option key's bit in kKeyModifiersSetting.
inline constexpr uint32_t kOptionKeyModifier = 0x0800;
// The system's local text encoding, a text converter's encoding number. Unset: MacRoman.
inline constexpr char kLocalEncodingSetting[] = "KERBIX_LOCAL_ENCODING";
// The running system's version, "MAJOR.MINOR". Unset: 14.0.
inline constexpr char kSystemVersionSetting[] = "KERBIX_SYSTEM_VERSION";

}  // namespace kerbix_sdk
