#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace quenmarch {

class GroupIndex;
class PreferenceIndex;

// The items of a comma-separated list of account numbers, byte for byte: no
// blanks are trimmed and no quotes removed. Throws UsageError when the list or
// any item is empty ("", "3,,1", "3,").
std::vector<std::string> SplitAccountNumbers(std::string_view numbers);
// What a list of numbers names; its messages say so, each whole for the catalogs.
enum class NumberKind { kAccount, kIdentity, kServer };
// The same for other numbers.
std::vector<std::string> SplitNumbers(std::string_view numbers, NumberKind kind);

// "Account "NUMBER" is not in "FILE"." in the user's language.
std::string AccountNotInFileText(const std::string& number, const std::string& fileName);

// The row of the account a number names: "3" or, as the order line spells it,
// "account3"; letter case aside. -1 when it names none.
int FindAccountRow(const GroupIndex& accounts, std::string_view number);

// The account keys in their new order: the named accounts first, in the order
// given, then every other account in its present order. Keys are spelled as the
// index stores them, whatever letter case the caller used. Throws UsageError when
// a number names no account or names one already named; fileName goes into the
// message.
std::vector<std::string> ArrangeAccounts(const GroupIndex& accounts,
                                         const std::vector<std::string>& numbers,
                                         const std::string& fileName);

// What the items of `order` and `default` name an account by: what is the same
// on every machine, where the numbers are not.
enum class AccountNaming { kNumber, kHostName, kServerName };

// "number", "host" or "name" as the option spells it; throws UsageError else.
AccountNaming ParseAccountNaming(std::string_view word);

// The account numbers the items name: each must match the host name (or server
// name) of exactly one account, ASCII letter case aside. Throws UsageError naming
// the item and the candidates when it matches none or several. Numbers are
// returned as given.
std::vector<std::string> AccountNumbersNamed(const PreferenceIndex& index,
                                             const std::vector<std::string>& items,
                                             AccountNaming naming, const std::string& fileName);

}  // namespace quenmarch
