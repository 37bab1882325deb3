#pragma once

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

// The profile's user.js, when that file sets mail.accountmanager.accounts; else
// the empty text.
std::string UserJsSettingAccountOrder(const std::string& profileFolder);

// The same for the profile of a preferences file, its links resolved: the user.js
// that Thunderbird reads is the one beside the real file.
std::string UserJsOverridingOrder(const std::string& prefsFileName);

// The same for the other orders: the user.js (beside the real file) when it sets
// any of the keys, else the empty text; and the warning that names the key.
std::string UserJsSettingAnyOf(const std::string& profileFolder,
                               const std::vector<std::string_view>& keys);
std::string UserJsOverridingAnyOf(const std::string& prefsFileName,
                                  const std::vector<std::string_view>& keys);
std::string UserJsOverridesListText(const std::string& userJsFileName, std::string_view key);

}  // namespace quenmarch
