#include "cli/requested_order.h"

#include "cli/usage_error.h"
#include "prefs/group_index.h"

namespace quenmarch {

std::vector<std::string> SplitAccountNumbers(std::string_view numbers) {
  return SplitNumbers(numbers, "account");
}

std::vector<std::string> SplitNumbers(std::string_view numbers, std::string_view noun) {
  const std::string what(noun);
  if (numbers.empty()) {
    throw UsageError("No " + what +
                     " numbers given: NUMBERS lists them separated by commas, as 3,1,2.");
  }
  std::vector<std::string> items;
  for (std::size_t start = 0;;) {
    const std::size_t comma = numbers.find(',', start);
    const std::string_view item = numbers.substr(start, comma - start);
    if (item.empty()) {
      throw UsageError("Empty " + what + " number in \"" + std::string(numbers) + "\".");
    }
    items.emplace_back(item);
    if (comma == std::string_view::npos) break;
    start = comma + 1;
  }
  return items;
}

std::vector<std::string> ArrangeAccounts(const GroupIndex& accounts,
                                         const std::vector<std::string>& numbers,
                                         const std::string& fileName) {
  std::vector<bool> placed(static_cast<std::size_t>(accounts.Count()), false);
  std::vector<std::string> keys;
  keys.reserve(placed.size());
  for (const std::string& number : numbers) {
    const int row = accounts.IndexOf(number);
    if (row < 0) {
      throw UsageError("Account \"" + number + "\" is not in \"" + fileName + "\".");
    }
    if (placed[static_cast<std::size_t>(row)]) {
      throw UsageError("Account \"" + number + "\" is named more than once.");
    }
    placed[static_cast<std::size_t>(row)] = true;
    keys.push_back(accounts.KeyAt(row));
  }
  for (int row = 0; row < accounts.Count(); ++row) {
    if (!placed[static_cast<std::size_t>(row)]) keys.push_back(accounts.KeyAt(row));
  }
  return keys;
}

}  // namespace quenmarch
