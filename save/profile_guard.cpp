/*
 * Finds out which preferences a profile's user.js sets over the saved ones, and words the messages
 * about it. A preferences file's name is first turned into its real folder by ProfileFolderOf;
 * ReadUserJs then parses the user.js there, and UserValueOf looks up each preference in the calls.
 * An empty string or list means that there is nothing to report. Nothing is kept between calls, so
 * each question reads the file afresh.
 */
#include "save/profile_guard.h"

#include "prefs/file_error.h"
#include "prefs/pref_syntax.h"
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

std::string UserJsOverridesDefaultText(const std::string& userJsFileName) {
  return FormatText(
      Tr("The file \"%1\" sets the default account (mail.accountmanager.defaultaccount): "
         "Thunderbird applies it at its next start, and it will override the default account "
         "saved here."),
      {userJsFileName});
}

namespace {

// The name is filled in even when the file could not be read, so only the calls tell whether a
// preference is set.
struct UserJsCalls {
  std::string fileName;
  std::vector<PrefCall> calls;
};

UserJsCalls ReadUserJs(const std::string& profileFolder) {
  UserJsCalls userJs{FileInFolder(profileFolder, "user.js"), {}};
  try {
    // The assignment happens only once both reading and parsing are done: a FileError leaves the
    // calls empty, which every caller takes as a user.js that sets nothing.
    userJs.calls = ReadPrefCalls(ReadFileBytes(userJs.fileName));
  } catch (const FileError&) {
    // Missing, or unreadable to us and so to Thunderbird run by the same user.
  }
  return userJs;
}

// Only user_pref counts: pref() and sticky_pref() set a default, which the user
// value in prefs.js outranks, so they cannot undo a saved value.
// The user.js file name when Thunderbird takes the pref from it, else empty.
std::string UserJsNaming(const std::string& profileFolder, std::string_view prefName) {
  const UserJsCalls userJs = ReadUserJs(profileFolder);
  return UserValueOf(userJs.calls, prefName) ? userJs.fileName : std::string();
}

// When prefs.js is a link to /data/p/prefs.js this gives /data/p, not the folder that holds the
// link.
std::string ProfileFolderOf(const std::string& prefsFileName) {
  return FolderOf(ResolveFileName(prefsFileName));
}

}  // namespace

std::string UserJsSettingAccountOrder(const std::string& profileFolder) {
  return UserJsNaming(profileFolder, kAccountOrderKey);
}

// The Overriding functions take a preferences file and resolve its folder; the Setting functions
// use the folder they are given as it is.
std::string UserJsOverridingOrder(const std::string& prefsFileName) {
  return UserJsSettingAccountOrder(ProfileFolderOf(prefsFileName));
}

std::string UserJsSettingDefaultAccount(const std::string& profileFolder) {
  return UserJsNaming(profileFolder, kDefaultAccountKey);
}

std::string UserJsOverridingDefault(const std::string& prefsFileName) {
  return UserJsSettingDefaultAccount(ProfileFolderOf(prefsFileName));
}

std::string UserJsSaveWarning(const std::string& prefsFileName, bool savesDefault) {
  const std::string order = UserJsOverridingOrder(prefsFileName);
  // A save that leaves the default account alone does not ask about it, so a user.js that sets
  // only the default account gives no warning then.
  const std::string defaultAccount = savesDefault ? UserJsOverridingDefault(prefsFileName) : "";
  // Both names come from the same preferences file and so are the same user.js: one of them is
  // enough for the text.
  if (!order.empty() && !defaultAccount.empty()) {
    return FormatText(
        Tr("The file \"%1\" sets the account order and the default account "
           "(mail.accountmanager.accounts, mail.accountmanager.defaultaccount): Thunderbird "
           "applies them at its next start, and they will override the order and the default "
           "account saved here."),
        {order});
  }
  if (!order.empty()) return UserJsOverridesText(order);
  if (!defaultAccount.empty()) return UserJsOverridesDefaultText(defaultAccount);
  return {};
}

std::vector<UserJsSetting> UserJsSettingsFor(const std::string& prefsFileName) {
  const UserJsCalls userJs = ReadUserJs(ProfileFolderOf(prefsFileName));
  std::vector<UserJsSetting> settings;
  // One read serves both preferences. The order of this list is the order of the result, with the
  // account order first.
  for (const std::string_view name : {kAccountOrderKey, kDefaultAccountKey}) {
    if (const auto value = UserValueOf(userJs.calls, name)) {
      settings.push_back({userJs.fileName, std::string(name), *value});
    }
  }
  return settings;
}

std::string UserJsSettingText(const UserJsSetting& setting) {
  // TRANSLATORS: %2 is a preference's name, as mail.accountmanager.accounts; %3 its value.
  return FormatText(Tr("The file \"%1\" sets %2 to \"%3\": Thunderbird applies it at its next "
                       "start, over the value in the preferences file."),
                    {setting.userJsFileName, setting.prefName, setting.value});
}

// The names appear in the order of prefNames, not in that of user.js, and a name given twice is
// listed and counted twice.
std::string UserJsListSaveWarning(const std::string& prefsFileName,
                                  const std::vector<std::string_view>& prefNames) {
  const UserJsCalls userJs = ReadUserJs(ProfileFolderOf(prefsFileName));
  std::string named;
  std::size_t count = 0;
  for (const std::string_view name : prefNames) {
    if (!UserValueOf(userJs.calls, name)) continue;
    // count++ yields the count before this name: the first goes in bare, each later one after a
    // comma. Two set names "a" and "b" give "a, b" and a count of 2.
    named += (count++ == 0 ? "" : ", ") + std::string(name);
  }
  // From here the count is at least 1, and it picks the singular or the plural text below.
  if (count == 0) return {};
  // TRANSLATORS: %2 lists the preferences' names, as mail.smtpservers.
  return FormatText(NTr("The file \"%1\" sets %2: Thunderbird applies it at its next start, "
                        "and it will override the order saved here.",
                        "The file \"%1\" sets %2: Thunderbird applies them at its next start, "
                        "and they will override the order saved here.",
                        count),
                    {userJs.fileName, named});
}

}  // namespace quenmarch
