#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "prefs/account_findings.h"
#include "save/profile_guard.h"

namespace quenmarch {

class PreferenceIndex;

// The code of a finding that user.js sets the order or the default account.
inline constexpr std::string_view kUserJsCode = "user-js";

// `check`: one line per finding: account number, code, text, separated by TAB
// and ended by LF, each field escaped as TsvField does; then one per pref that
// user.js sets, with no account number and the code user-js. Each line begins
// with `prefix` (the profile's field for `profiles --check`).
std::string FindingLines(const std::vector<AccountFinding>& findings,
                         const std::vector<UserJsSetting>& userJs, const std::string& prefix);

// The account key (spelled as the index stores it) that `default` makes the
// default account, given the order that will be saved. Throws UsageError saying
// why when the number names no account, or one that Thunderbird would not load
// or cannot make the default.
std::string DefaultAccountToSet(const PreferenceIndex& index,
                                const std::vector<std::string>& orderToSave,
                                const std::string& number, const std::string& fileName);

}  // namespace quenmarch
