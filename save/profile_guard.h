#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quenmarch {

// Thunderbird rewrites prefs.js from memory while it runs, and applies user.js
// over it at every start: either silently undoes a saved order.

// The message of a Save refused because Thunderbird has the profile open.
std::string ThunderbirdRunningText(const std::string& profileFolder);

// The question (window) or warning (command line) when user.js sets the order.
std::string UserJsOverridesText(const std::string& userJsFileName);

// True when a running Thunderbird holds the profile, by Thunderbird's own rule
// (Unix): a held fcntl lock on .parentlock; or a "lock" link without "+" (taken
// where fcntl locks do not work) that names a live process of this host or any
// process of another host. A link with "+" counts only through its fcntl lock,
// whatever its process number says (the number may be reused, or be 1 inside a
// sandbox). Windows: a parent.lock that cannot be opened exclusively. Reads only.
bool ThunderbirdHoldsProfile(const std::string& profileFolder);

// The profile's user.js, when Thunderbird takes mail.accountmanager.accounts
// from it (read with Thunderbird's own syntax: PrefCall); else the empty text.
std::string UserJsSettingAccountOrder(const std::string& profileFolder);

// The same for the profile of a preferences file, its links resolved: the user.js
// that Thunderbird reads is the one beside the real file.
std::string UserJsOverridingOrder(const std::string& prefsFileName);

// The same two for mail.accountmanager.defaultaccount, and the warning.
std::string UserJsSettingDefaultAccount(const std::string& profileFolder);
std::string UserJsOverridingDefault(const std::string& prefsFileName);
std::string UserJsOverridesDefaultText(const std::string& userJsFileName);

// What a save of the order (and, with `savesDefault`, of a new default account)
// must warn about: the texts above, one for both when user.js sets both; empty
// when user.js undoes nothing of it.
std::string UserJsSaveWarning(const std::string& prefsFileName, bool savesDefault);

// Each of the two prefs that the user.js beside a preferences file sets, with
// the value Thunderbird takes from it: what `check` reports.
struct UserJsSetting {
  std::string userJsFileName;
  std::string prefName;
  std::string value;
};
std::vector<UserJsSetting> UserJsSettingsFor(const std::string& prefsFileName);
// One sentence on such a setting, its value as Thunderbird takes it.
std::string UserJsSettingText(const UserJsSetting& setting);

// What a save of another order must warn about: the user.js beside the real
// file when it sets any of `prefNames`, naming those it sets; else empty.
std::string UserJsListSaveWarning(const std::string& prefsFileName,
                                  const std::vector<std::string_view>& prefNames);

}  // namespace quenmarch
