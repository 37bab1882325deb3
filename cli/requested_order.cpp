/*
 * Turns the words a user gives for accounts into account keys in a checked order. SplitNumbers
 * cuts a comma-separated list into items, AccountNumbersNamed can resolve host or server names to
 * keys, and ArrangeAccounts merges the named accounts with the rest. The functions keep no state
 * of their own and only read the indexes they are given. In splitting, resolving and arranging,
 * bad input throws a UsageError, so a caller never gets a partial list.
 */
#include "cli/requested_order.h"

#include <algorithm>
#include <array>

#include "cli/usage_error.h"
#include "prefs/group_index.h"
#include "prefs/preference_index.h"
#include "prefs/text_list.h"
#include "translation/translate.h"

namespace quenmarch {
namespace {

constexpr std::string_view kAccountWord = "account";

// A look-up that failed shows its diagnostic text, which names no server.
bool IsDiagnosticText(std::string_view text) {
  // The look-ups return one of these whole texts in place of a host or server name, so comparing
  // for equality is enough.
  const std::array diagnostics = {kAccountNotFoundForServer, kServerLinkNotFound, kServerNotFound};
  return std::find(diagnostics.begin(), diagnostics.end(), text) != diagnostics.end();
}

std::string EmptyNumberText(NumberKind kind, std::string_view numbers) {
  const std::string given(numbers);
  switch (kind) {
    case NumberKind::kAccount:
      // TRANSLATORS: %1 is the list of numbers as given, as 3,,1.
      return FormatText(Tr("Empty account number in \"%1\"."), {given});
    case NumberKind::kIdentity:
      return FormatText(Tr("Empty identity number in \"%1\"."), {given});
    case NumberKind::kServer:
      return FormatText(Tr("Empty server number in \"%1\"."), {given});
  }
  return {};
}

// Enough candidates to see the spelling; a profile of thousands is not listed whole.
constexpr std::size_t kCandidatesShown = 20;

// No account has the name: the names there are, so the user sees the spelling.
std::string NoMatchText(bool byHost, const std::string& fileName, const std::string& item,
                        std::size_t named, const std::string& candidates) {
  const std::string missing =
      byHost ? FormatText(Tr("No account in \"%1\" has the host name \"%2\"."), {fileName, item})
             : FormatText(Tr("No account in \"%1\" has the server name \"%2\"."), {fileName, item});
  // named counts every account that has a value, also those beyond the shown limit. At zero there
  // is nothing to list, so a plain sentence takes the list's place.
  if (named == 0) {
    return missing + " " +
           std::string(byHost ? Tr("No account has a host name.")
                              : Tr("No account has a server name."));
  }
  // TRANSLATORS: %1 lists the names, each in quotes with its account's key.
  return missing + " " +
         FormatText(byHost ? Tr("The host names are: %1.") : Tr("The server names are: %1."),
                    {candidates});
}

}  // namespace

std::vector<std::string> SplitAccountNumbers(std::string_view numbers) {
  return SplitNumbers(numbers, NumberKind::kAccount);
}

std::vector<std::string> SplitNumbers(std::string_view numbers, NumberKind kind) {
  // The loop below would reject an empty list too, as one empty item; this branch gives the
  // message that explains the format instead.
  if (numbers.empty()) {
    switch (kind) {
      case NumberKind::kAccount:
        throw UsageError(std::string(
            Tr("No account numbers given: NUMBERS lists them separated by commas, as 3,1,2.")));
      case NumberKind::kIdentity:
        throw UsageError(std::string(
            Tr("No identity numbers given: NUMBERS lists them separated by commas, as 3,1,2.")));
      case NumberKind::kServer:
        throw UsageError(std::string(
            Tr("No server numbers given: NUMBERS lists them separated by commas, as 3,1,2.")));
    }
  }
  std::vector<std::string> items;
  // "3,,1" gives "3", then finds the next comma at its own start (2), so the item is empty and
  // throws. "3," ends the same way: start becomes 2, the length of the text, where substr is still
  // valid and returns nothing.
  for (std::size_t start = 0;;) {
    const std::size_t comma = numbers.find(',', start);
    // After the last comma, find returns npos and the length comma - start exceeds what is left,
    // so substr stops at the end of the text.
    const std::string_view item = numbers.substr(start, comma - start);
    if (item.empty()) throw UsageError(EmptyNumberText(kind, numbers));
    items.emplace_back(item);
    if (comma == std::string_view::npos) break;
    start = comma + 1;
  }
  return items;
}

std::string AccountNotInFileText(const std::string& number, const std::string& fileName) {
  // TRANSLATORS: %1 is an account number as given, %2 a file name.
  return FormatText(Tr("Account \"%1\" is not in \"%2\"."), {number, fileName});
}

// The text is looked up as given first, and only a miss tries it without the prefix: "Account3"
// misses, then finds "3". The bare word "account" has nothing after the prefix and stays a miss.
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
  // One flag per row, not per spelling, so "3" and "account3" in the same list count as the same
  // account named twice.
  std::vector<bool> placed(static_cast<std::size_t>(accounts.Count()), false);
  std::vector<std::string> keys;
  keys.reserve(placed.size());
  for (const std::string& number : numbers) {
    const int row = FindAccountRow(accounts, number);
    if (row < 0) {
      throw UsageError(AccountNotInFileText(number, fileName));
    }
    if (placed[static_cast<std::size_t>(row)]) {
      throw UsageError(FormatText(Tr("Account \"%1\" is named more than once."), {number}));
    }
    placed[static_cast<std::size_t>(row)] = true;
    keys.push_back(accounts.KeyAt(row));
  }
  // Rows not yet placed follow in index order, so the result holds each row once: with accounts 1,
  // 2, 3 and the request "3", it is 3, 1, 2.
  for (int row = 0; row < accounts.Count(); ++row) {
    if (!placed[static_cast<std::size_t>(row)]) keys.push_back(accounts.KeyAt(row));
  }
  return keys;
}

AccountNaming ParseAccountNaming(std::string_view word) {
  if (word == "number") return AccountNaming::kNumber;
  if (word == "host") return AccountNaming::kHostName;
  if (word == "name") return AccountNaming::kServerName;
  throw UsageError(
      FormatText(Tr("--by takes number, host or name, not \"%1\"."), {std::string(word)}));
}

std::vector<std::string> AccountNumbersNamed(const PreferenceIndex& index,
                                             const std::vector<std::string>& items,
                                             AccountNaming naming, const std::string& fileName) {
  // Numbers pass through unchecked here; whether they name an account is found out when
  // FindAccountRow looks them up.
  if (naming == AccountNaming::kNumber) return items;
  const bool byHost = naming == AccountNaming::kHostName;
  const GroupIndex& accounts = index.AccountGroups();
  // Each account's value once, not once per item.
  std::vector<std::string> values;
  values.reserve(static_cast<std::size_t>(accounts.Count()));
  for (int row = 0; row < accounts.Count(); ++row) {
    const std::string& key = accounts.KeyAt(row);
    std::string value = byHost ? index.GetAccountServerHost(key) : index.GetAccountServerName(key);
    // The entry is emptied rather than left out, because values is read by row number below. An
    // empty value can neither match an item nor appear as a candidate.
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
    // Only a single match yields a number; from here on the loop body ends in a throw. An item
    // given twice yields its number twice, which ArrangeAccounts rejects.
    if (matches.size() == 1) {
      numbers.push_back(accounts.KeyAt(matches.front()));
      continue;
    }
    std::string candidates;
    std::size_t shown = 0;
    std::size_t all = 0;
    for (int row = 0; row < accounts.Count(); ++row) {
      const std::string& value = values[static_cast<std::size_t>(row)];
      // Without a match the candidates are all accounts that have a value; with several, only the
      // accounts that matched.
      const bool candidate = matches.empty()
                                 ? !value.empty()
                                 : std::find(matches.begin(), matches.end(), row) != matches.end();
      if (!candidate) continue;
      ++all;
      // Counting goes on past the limit so that the text can tell how many are left out: of 25
      // candidates 20 are shown, and the list ends in "and 5 more".
      if (shown == kCandidatesShown) continue;
      candidates +=
          (shown++ == 0 ? "\"" : ", \"") + value + "\" (account" + accounts.KeyAt(row) + ")";
    }
    if (all > shown) {
      const std::size_t more = all - shown;
      // TRANSLATORS: %1 lists names, %2 is how many more there are.
      candidates = FormatText(NTr("%1 and %2 more", "%1 and %2 more", more),
                              {candidates, std::to_string(more)});
    }
    // Here all is the number of accounts with a value, which NoMatchText needs to tell "no such
    // name" from "no names at all".
    if (matches.empty()) throw UsageError(NoMatchText(byHost, fileName, item, all, candidates));
    const std::size_t count = matches.size();
    const std::string countText = std::to_string(count);
    throw UsageError(
        byHost ? FormatText(NTr("The host name \"%1\" matches %2 account in \"%3\": %4. Name "
                                "them by number.",
                                "The host name \"%1\" matches %2 accounts in \"%3\": %4. Name "
                                "them by number.",
                                count),
                            {item, countText, fileName, candidates})
               : FormatText(NTr("The server name \"%1\" matches %2 account in \"%3\": %4. "
                                "Name them by number.",
                                "The server name \"%1\" matches %2 accounts in \"%3\": %4. "
                                "Name them by number.",
                                count),
                            {item, countText, fileName, candidates}));
  }
  return numbers;
}

}  // namespace quenmarch
