#pragma once

#include <string>
#include <vector>

namespace quenmarch {

class PreferenceIndex;

// `check`: one line per finding: account number, code, text, separated by TAB
// and ended by LF.
std::string FindingsText(const PreferenceIndex& index);

// The account key (spelled as the index stores it) that `default` makes the
// default account, given the order that will be saved. Throws UsageError saying
// why when the number names no account, or one that Thunderbird would not load
// or cannot make the default.
std::string DefaultAccountToSet(const PreferenceIndex& index,
                                const std::vector<std::string>& orderToSave,
                                const std::string& number, const std::string& fileName);

}  // namespace quenmarch
