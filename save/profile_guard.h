#pragma once

#include <string>

namespace quenmarch {

// Thunderbird rewrites prefs.js from memory while it runs, and applies user.js
// over it at every start: either silently undoes a saved order.

// The message of a Save refused because Thunderbird has the profile open.
std::string ThunderbirdRunningText(const std::string& profileFolder);

// The question (window) or warning (command line) when user.js sets the order.
std::string UserJsOverridesText(const std::string& userJsFileName);

// The folder that holds the preferences file ("." when the name has none).
std::string ProfileFolderOf(const std::string& prefsFileName);

// True when a running Thunderbird holds the profile: a held fcntl lock on
// .parentlock or a "lock" link naming a live process (Unix); a parent.lock that
// cannot be opened exclusively (Windows). Stale locks do not count. Reads only.
bool ThunderbirdHoldsProfile(const std::string& profileFolder);

// The profile's user.js, when that file sets mail.accountmanager.accounts; else
// the empty text.
std::string UserJsSettingAccountOrder(const std::string& profileFolder);

}  // namespace quenmarch
