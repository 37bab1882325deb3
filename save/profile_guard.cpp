#include "save/profile_guard.h"

#include <algorithm>

#include "prefs/file_error.h"
#include "prefs/pref_line.h"
#include "prefs/preference_index.h"
#include "prefs/text_list.h"
#include "save/file_paths.h"
#include "save/file_replace.h"

namespace quenmarch {

std::string ThunderbirdRunningText(const std::string& profileFolder) {
  return "Thunderbird has the profile \"" + profileFolder +
         "\" open and would overwrite the new account order with its own when it next saves "
         "its preferences or exits. Close Thunderbird and save again. The file was not changed.";
}

std::string UserJsOverridesText(const std::string& userJsFileName) {
  return "The file \"" + userJsFileName +
         "\" sets the account order (mail.accountmanager.accounts): Thunderbird applies it at "
         "its next start, and it will override the order saved here.";
}

// Only user_pref lines count: a pref() line sets a default, which the user value
// in prefs.js outranks, so it cannot undo a saved order.
std::string UserJsSettingAccountOrder(const std::string& profileFolder) {
  return UserJsSettingAnyOf(profileFolder, {kAccountOrderKey});
}

std::string UserJsSettingAnyOf(const std::string& profileFolder,
                               const std::vector<std::string_view>& keys) {
  const std::string userJs = FileInFolder(profileFolder, "user.js");
  TextList lines;
  try {
    lines = LoadLines(userJs);
  } catch (const FileError&) {
    // Missing, or unreadable to us and so to Thunderbird run by the same user.
    return {};
  }
  for (const auto& line : lines) {
    const auto entry = ParsePrefLine(Trim(line));
    if (entry && std::find(keys.begin(), keys.end(), entry->key) != keys.end()) return userJs;
  }
  return {};
}

std::string UserJsOverridingOrder(const std::string& prefsFileName) {
  return UserJsSettingAccountOrder(FolderOf(ResolveFileName(prefsFileName)));
}

std::string UserJsOverridingAnyOf(const std::string& prefsFileName,
                                  const std::vector<std::string_view>& keys) {
  return UserJsSettingAnyOf(FolderOf(ResolveFileName(prefsFileName)), keys);
}

std::string UserJsOverridesListText(const std::string& userJsFileName, std::string_view key) {
  return "The file \"" + userJsFileName + "\" sets " + std::string(key) +
         ": Thunderbird applies it at its next start, and it will override the order saved "
         "here.";
}

}  // namespace quenmarch
