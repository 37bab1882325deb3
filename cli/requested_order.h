#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace quenmarch {

class GroupIndex;

// The items of a comma-separated list of account numbers, byte for byte: no
// blanks are trimmed and no quotes removed. Throws UsageError when the list or
// any item is empty ("", "3,,1", "3,").
std::vector<std::string> SplitAccountNumbers(std::string_view numbers);
// The same for other numbers; the messages call them "<noun> numbers".
std::vector<std::string> SplitNumbers(std::string_view numbers, std::string_view noun);

// The account keys in their new order: the named accounts first, in the order
// given, then every other account in its present order. Keys are spelled as the
// index stores them, whatever letter case the caller used. Throws UsageError when
// a number names no account or names one already named; fileName goes into the
// message.
std::vector<std::string> ArrangeAccounts(const GroupIndex& accounts,
                                         const std::vector<std::string>& numbers,
                                         const std::string& fileName);

}  // namespace quenmarch
