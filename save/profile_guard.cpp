#include "save/profile_guard.h"

#include "prefs/file_error.h"
#include "prefs/pref_line.h"
#include "prefs/preference_index.h"
#include "prefs/text_list.h"
#include "save/file_paths.h"
#include "save/file_replace.h"
#include "translation/translate.h"

namespace quenmarch {

std::string ThunderbirdRunningText(const std::string& profileFolder) {
  return FormatText(
      Tr("Thunderbird has the profile \"%1\" open and would overwrite the new account order "
         "with its own when it next saves its preferences or exits. Close Thunderbird and save "
         "again. The file was not changed."),
      {profileFolder});
}

std::string UserJsOverridesText(const std::string& userJsFileName) {
  return FormatText(
      Tr("The file \"%1\" sets the account order (mail.accountmanager.accounts): Thunderbird "
         "applies it at its next start, and it will override the order saved here."),
      {userJsFileName});
}

// Only user_pref lines count: a pref() line sets a default, which the user value
// in prefs.js outranks, so it cannot undo a saved order.
std::string UserJsSettingAccountOrder(const std::string& profileFolder) {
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
    if (entry && entry->key == kAccountOrderKey) return userJs;
  }
  return {};
}

std::string UserJsOverridingOrder(const std::string& prefsFileName) {
  return UserJsSettingAccountOrder(FolderOf(ResolveFileName(prefsFileName)));
}

}  // namespace quenmarch
