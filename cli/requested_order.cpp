#include "cli/requested_order.h"

#include <algorithm>
#include <array>

#include "cli/usage_error.h"
#include "prefs/group_index.h"
#include "prefs/preference_index.h"
#include "prefs/text_list.h"

namespace quenmarch {
namespace {

constexpr std::string_view kAccountWord = "account";

// A look-up that failed shows its diagnostic text, which names no server.
bool IsDiagnosticText(std::string_view text) {
  const std::array diagnostics = {kAccountNotFoundForServer, kServerLinkNotFound, kServerNotFound};
  return std::find(diagnostics.begin(), diagnostics.end(), text) != diagnostics.end();
}

// Enough candidates to see the spelling; a profile of thousands is not listed whole.
constexpr std::size_t kCandidatesShown = 20;

}  // namespace

std::vector<std::string> SplitAccountNumbers(std::string_view numbers) {
  if (numbers.empty()) {
    throw UsageError("No account numbers given: NUMBERS lists them separated by commas, as 3,1,2.");
  }
  std::vector<std::string> items;
  for (std::size_t start = 0;;) {
    const std::size_t comma = numbers.find(',', start);
    const std::string_view item = numbers.substr(start, comma - start);
    if (item.empty()) {
      throw UsageError("Empty account number in \"" + std::string(numbers) + "\".");
    }
    items.emplace_back(item);
    if (comma == std::string_view::npos) break;
    start = comma + 1;
  }
  return items;
}

int FindAccountRow(const GroupIndex& accounts, std::string_view number) {
  const int row = accounts.IndexOf(number);
  if (row >= 0 || number.size() <= kAccountWord.size() ||
      !EqualsIgnoringAsciiCase(number.substr(0, kAccountWord.size()), kAccountWord)) {
    return row;
  }
  return accounts.IndexOf(number.substr(kAccountWord.size()));
}

std::vector<std::string> ArrangeAccounts(const GroupIndex& accounts,
                                         const std::vector<std::string>& numbers,
                                         const std::string& fileName) {
  std::vector<bool> placed(static_cast<std::size_t>(accounts.Count()), false);
  std::vector<std::string> keys;
  keys.reserve(placed.size());
  for (const std::string& number : numbers) {
    const int row = FindAccountRow(accounts, number);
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

AccountNaming ParseAccountNaming(std::string_view word) {
  if (word == "number") return AccountNaming::kNumber;
  if (word == "host") return AccountNaming::kHostName;
  if (word == "name") return AccountNaming::kServerName;
  throw UsageError("--by takes number, host or name, not \"" + std::string(word) + "\".");
}

std::vector<std::string> AccountNumbersNamed(const PreferenceIndex& index,
                                             const std::vector<std::string>& items,
                                             AccountNaming naming, const std::string& fileName) {
  if (naming == AccountNaming::kNumber) return items;
  const bool byHost = naming == AccountNaming::kHostName;
  const std::string what = byHost ? "host name" : "server name";
  const GroupIndex& accounts = index.AccountGroups();
  // Each account's value once, not once per item.
  std::vector<std::string> values;
  values.reserve(static_cast<std::size_t>(accounts.Count()));
  for (int row = 0; row < accounts.Count(); ++row) {
    const std::string& key = accounts.KeyAt(row);
    std::string value = byHost ? index.GetAccountServerHost(key) : index.GetAccountServerName(key);
    if (IsDiagnosticText(value)) value.clear();
    values.push_back(std::move(value));
  }

  std::vector<std::string> numbers;
  numbers.reserve(items.size());
  for (const std::string& item : items) {
    std::vector<int> matches;
    for (int row = 0; row < accounts.Count(); ++row) {
      const std::string& value = values[static_cast<std::size_t>(row)];
      if (!value.empty() && EqualsIgnoringAsciiCase(value, item)) matches.push_back(row);
    }
    if (matches.size() == 1) {
      numbers.push_back(accounts.KeyAt(matches.front()));
      continue;
    }
    std::string candidates;
    std::size_t shown = 0;
    std::size_t all = 0;
    for (int row = 0; row < accounts.Count(); ++row) {
      const std::string& value = values[static_cast<std::size_t>(row)];
      const bool candidate = matches.empty()
                                 ? !value.empty()
                                 : std::find(matches.begin(), matches.end(), row) != matches.end();
      if (!candidate) continue;
      ++all;
      if (shown == kCandidatesShown) continue;
      candidates +=
          (shown++ == 0 ? "\"" : ", \"") + value + "\" (account" + accounts.KeyAt(row) + ")";
    }
    if (all > shown) candidates += " and " + std::to_string(all - shown) + " more";
    if (matches.empty()) {
      throw UsageError("No account in \"" + fileName + "\" has the " + what + " \"" + item +
                       "\". " +
                       (all == 0 ? "No account has a " + what + "."
                                 : "The " + what + "s are: " + candidates + "."));
    }
    throw UsageError("The " + what + " \"" + item + "\" matches " + std::to_string(matches.size()) +
                     " accounts in \"" + fileName + "\": " + candidates + ". Name them by number.");
  }
  return numbers;
}

}  // namespace quenmarch
