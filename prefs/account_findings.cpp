/*
 * Predicts which accounts Thunderbird loads from an account order and which becomes the default,
 * and turns what goes wrong into findings with a code and a text. LoadAccountsAsThunderbird walks
 * the order and sorts its entries into loaded and skipped; ChooseDefaultAccount works on the
 * loaded ones. Both have a form that takes a callback for the account lookup and one that fills it
 * from a PreferenceIndex. FindAccountProblems walks twice, over the stored order and over the
 * order a save would write, to tell accounts that a save brings back from those it cannot.
 */
#include "prefs/account_findings.h"

#include <algorithm>
#include <unordered_map>

#include "prefs/preference_index.h"

namespace quenmarch {
namespace {

constexpr std::string_view kAccountWord = "account";

// Thunderbird's split: at every comma, nothing trimmed, empty items dropped.
std::vector<std::string_view> SplitAtCommas(std::string_view text) {
  std::vector<std::string_view> items;
  std::size_t start = 0;
  while (start <= text.size()) {
    // A missing comma counts as the end of the text, so the last item is cut like the others. In
    // "account1,,account2" the commas at 8 and 9 give an empty item that is dropped; the last item
    // ends at 18, and start = 19 ends the loop.
    const std::size_t comma = std::min(text.find(',', start), text.size());
    if (comma != start) items.push_back(text.substr(start, comma - start));
    start = comma + 1;
  }
  return items;
}

}  // namespace

// "account12" gives "12"; a key without the word comes back whole. Callers compare the lengths of
// key and result to tell the two apart.
std::string AccountNumberOfKey(std::string_view accountKey) {
  if (accountKey.substr(0, kAccountWord.size()) == kAccountWord) {
    return std::string(accountKey.substr(kAccountWord.size()));
  }
  return std::string(accountKey);
}

std::unordered_set<std::string> AccountsNamedBy(std::string_view accountOrder) {
  std::unordered_set<std::string> numbers;
  for (const std::string_view number : AccountNumbersIn(accountOrder)) {
    numbers.emplace(number);
  }
  return numbers;
}

// The views point into accountOrder, so its text must outlive the result. Repeats are kept, in the
// order given.
std::vector<std::string_view> AccountNumbersIn(std::string_view accountOrder) {
  std::vector<std::string_view> numbers = SplitAtCommas(accountOrder);
  // Nothing was trimmed, so in "account1, account2" the second entry starts with a space and is
  // dropped here.
  std::erase_if(numbers, [](std::string_view entry) {
    return entry.substr(0, kAccountWord.size()) != kAccountWord;
  });
  for (std::string_view& entry : numbers) entry.remove_prefix(kAccountWord.size());
  return numbers;
}

// An empty type, which is also what an unknown account yields, cannot be the default. The
// comparison is exact, letter case included.
bool ServerTypeCanBeDefault(std::string_view serverType) {
  return !serverType.empty() && serverType != "none" && serverType != "nntp" &&
         serverType != "rss" && serverType != "im";
}

AccountServer AccountServerOf(const PreferenceIndex& preferences, std::string_view accountNumber) {
  const int row = preferences.AccountGroups().IndexOf(accountNumber);
  // Both fields stay empty, which the walk below reports as an account without a server.
  if (row < 0) return {};
  return AccountServerAt(preferences, row);
}

AccountServer AccountServerAt(const PreferenceIndex& preferences, int row) {
  AccountServer server;
  const GroupIndex& accounts = preferences.AccountGroups();
  const std::string& accountNumber = accounts.KeyAt(row);
  // The index finds numbers ignoring letter case; Thunderbird's keys do not.
  // The stored keys are compared, no line is parsed again.
  server.serverKey =
      std::string(accounts.FindValue(row, kAccountPrefix, accountNumber, kServerLinkSuffix));
  // A link to something other than "server<N>" keeps its key but gets no type, so the walk reports
  // a missing type and not a missing server.
  if (server.serverKey.substr(0, 6) != "server") return server;
  const std::string serverNumber = server.serverKey.substr(6);
  const GroupIndex& servers = preferences.ServerGroups();
  const int serverRow = servers.IndexOf(serverNumber);
  if (serverRow >= 0) {
    server.serverType =
        std::string(servers.FindValue(serverRow, kServerPrefix, serverNumber, ".type"));
  }
  return server;
}

// No default case, so a compiler can warn when a new code has no name here; the last return serves
// values outside the enum.
std::string_view FindingCodeName(FindingCode code) {
  switch (code) {
    case FindingCode::kNotInOrder:
      return "not-in-order";
    case FindingCode::kNamedTwice:
      return "named-twice";
    case FindingCode::kNoServer:
      return "no-server";
    case FindingCode::kNoServerType:
      return "no-server-type";
    case FindingCode::kSharedServer:
      return "shared-server";
    case FindingCode::kBadDefault:
      return "bad-default";
    case FindingCode::kIdentityNoLines:
      return "identity-no-lines";
    case FindingCode::kIdentityNamedTwice:
      return "identity-named-twice";
    case FindingCode::kIdentityNotListed:
      return "identity-not-listed";
    case FindingCode::kOutgoingNoLines:
      return "outgoing-no-lines";
    case FindingCode::kOutgoingNamedTwice:
      return "outgoing-named-twice";
    case FindingCode::kOutgoingNotListed:
      return "outgoing-not-listed";
    case FindingCode::kOutgoingBadDefault:
      return "outgoing-bad-default";
  }
  return "unknown";
}

std::string_view FindingSubjectName(FindingCode code) {
  switch (code) {
    case FindingCode::kIdentityNoLines:
    case FindingCode::kIdentityNamedTwice:
    case FindingCode::kIdentityNotListed:
      return "identity";
    case FindingCode::kOutgoingNoLines:
    case FindingCode::kOutgoingNamedTwice:
    case FindingCode::kOutgoingNotListed:
    case FindingCode::kOutgoingBadDefault:
      return "server";
    // The account codes are listed, not left to a default, so that a new code has to be placed on
    // purpose.
    case FindingCode::kNotInOrder:
    case FindingCode::kNamedTwice:
    case FindingCode::kNoServer:
    case FindingCode::kNoServerType:
    case FindingCode::kSharedServer:
    case FindingCode::kBadDefault:
      break;
  }
  return "account";
}

LoadedAccounts LoadAccountsAsThunderbird(const PreferenceIndex& preferences,
                                         std::string_view accountOrder) {
  return LoadAccountsAsThunderbird(accountOrder, [&](const std::string& number) {
    return AccountServerOf(preferences, number);
  });
}

// The checks run in a fixed order (repeat, no server, no type, server in use) and the first that
// applies ends the entry, so an entry is either loaded or skipped with one reason. If accounts 1
// and 2 both use server1, which has a type, "account1,account2,account1" loads 1, skips 2 as
// sharing and skips the last as named twice.
LoadedAccounts LoadAccountsAsThunderbird(std::string_view accountOrder, const ServerOf& serverOf) {
  LoadedAccounts result;
  // Sets, not lists: a profile may hold thousands of accounts.
  std::unordered_set<std::string_view> seen;
  std::unordered_map<std::string, std::string> serverUsers;  // server key -> entry
  for (const std::string_view entry : SplitAtCommas(accountOrder)) {
    const std::string number = AccountNumberOfKey(entry);
    const std::string shown(entry);
    // The whole entry is remembered, not its number: "account1" and "1" both give number 1 but are
    // different entries. An entry skipped for another reason counts as seen too.
    if (!seen.insert(entry).second) {
      result.skipped.push_back(
          {FindingCode::kNamedTwice, number,
           "The account order names " + shown + " more than once; Thunderbird skips the repeat."});
      continue;
    }
    // An entry that is no "account<N>" has no lines the index files.
    const AccountServer server = number.size() == entry.size() ? AccountServer{} : serverOf(number);
    const std::string& serverKey = server.serverKey;
    if (serverKey.empty()) {
      result.skipped.push_back({FindingCode::kNoServer, number,
                                "The account order names \"" + shown +
                                    "\", which has no mail.account." + shown +
                                    ".server line; Thunderbird skips it."});
      continue;
    }
    // Thunderbird cannot make a server of no type (measured: the account is not loaded).
    if (server.serverType.empty()) {
      result.skipped.push_back({FindingCode::kNoServerType, number,
                                shown + " uses " + serverKey + ", which has no mail.server." +
                                    serverKey + ".type line; Thunderbird skips it."});
      continue;
    }
    const auto user = serverUsers.find(serverKey);
    if (user != serverUsers.end()) {
      result.skipped.push_back({FindingCode::kSharedServer, number,
                                shown + " uses " + serverKey + ", which " + user->second +
                                    " already uses; Thunderbird skips it."});
      continue;
    }
    // Only a loaded account takes its server; one skipped above does not block a later account
    // from using it.
    serverUsers.emplace(serverKey, shown);
    result.accountNumbers.push_back(number);
  }
  return result;
}

DefaultAccountChoice ChooseDefaultAccount(const PreferenceIndex& preferences,
                                          const std::vector<std::string>& loadedAccounts,
                                          std::string_view namedDefault) {
  return ChooseDefaultAccount(loadedAccounts, namedDefault, [&](const std::string& number) {
    return ServerTypeCanBeDefault(AccountServerOf(preferences, number).serverType);
  });
}

// The named default wins if it is loaded and its type allows it; otherwise the first loaded
// account that can be the default is taken, and reason tells why the named one was passed over.
// With 1 and 2 loaded, "account1" named and only 2 suitable, the result is 2 with kNamedCannotBe.
DefaultAccountChoice ChooseDefaultAccount(const std::vector<std::string>& loadedAccounts,
                                          std::string_view namedDefault,
                                          const CanBeDefaultOf& canBeDefault) {
  using Reason = DefaultAccountChoice::Reason;
  DefaultAccountChoice choice;
  if (!namedDefault.empty()) {
    const std::string number = AccountNumberOfKey(namedDefault);
    // The name must be a full key: a bare "1" counts as not loaded even when account 1 is.
    const bool isEntry = number.size() != namedDefault.size();
    if (isEntry &&
        std::find(loadedAccounts.begin(), loadedAccounts.end(), number) != loadedAccounts.end()) {
      if (canBeDefault(number)) {
        choice.accountNumber = number;
        choice.reason = Reason::kNamed;
        return choice;
      }
      choice.reason = Reason::kNamedCannotBe;
    } else {
      choice.reason = Reason::kNamedNotLoaded;
    }
  }
  const auto first = std::find_if(loadedAccounts.begin(), loadedAccounts.end(), canBeDefault);
  // When no account qualifies, accountNumber stays empty, and the problem text then says that no
  // other account can be the default.
  if (first != loadedAccounts.end()) choice.accountNumber = *first;
  return choice;
}

std::string DefaultAccountProblemText(std::string_view namedDefault,
                                      const DefaultAccountChoice& choice,
                                      const PreferenceIndex& preferences) {
  using Reason = DefaultAccountChoice::Reason;
  // An empty text means no problem; FindAccountProblems adds no finding for it.
  if (choice.reason == Reason::kNamed || choice.reason == Reason::kNoneNamed) return {};
  const std::string named(namedDefault);
  std::string text;
  if (choice.reason == Reason::kNamedNotLoaded) {
    text = "The default account " + named + " is not one that Thunderbird loads";
  } else {
    text = "The default account " + named + " has server type \"" +
           AccountServerOf(preferences, AccountNumberOfKey(named)).serverType +
           "\", which cannot be the default";
  }
  if (choice.accountNumber)
    return text + "; Thunderbird uses account" + *choice.accountNumber + " instead.";
  return text + ", and no other account can be the default.";
}

std::vector<AccountFinding> FindAccountProblems(const PreferenceIndex& preferences) {
  std::vector<AccountFinding> findings;
  const LoadedAccounts loaded =
      LoadAccountsAsThunderbird(preferences, preferences.StoredAccountOrder());
  // Holds every account the order names, also those the walk skipped; their findings come from
  // loaded.skipped, so the row loop must pass them by.
  const auto inOrder = AccountsNamedBy(preferences.StoredAccountOrder());
  const GroupIndex& accounts = preferences.AccountGroups();
  // What Thunderbird makes of the order a save writes: every account, in list
  // order. An old Local Folders account whose server a newer one uses is skipped
  // there too, and saving again would not change that.
  std::string savedOrder;
  for (int row = 0; row < accounts.Count(); ++row) {
    if (row > 0) savedOrder += ',';
    savedOrder.append(kAccountWord).append(accounts.KeyAt(row));
  }
  std::unordered_map<std::string, AccountFinding> skippedWhenSaved;
  // The returned temporary lives as long as the loop, so its findings can be moved out.
  for (auto& skipped : LoadAccountsAsThunderbird(preferences, savedOrder).skipped) {
    skippedWhenSaved.emplace(skipped.accountNumber, std::move(skipped));
  }
  for (int row = 0; row < accounts.Count(); ++row) {
    const std::string& number = accounts.KeyAt(row);
    if (inOrder.contains(number)) continue;
    const auto skipped = skippedWhenSaved.find(number);
    // The walk over the saved order would load this account, so being absent from the stored order
    // is its only problem.
    if (skipped == skippedWhenSaved.end()) {
      findings.push_back({FindingCode::kNotInOrder, number, std::string(kNotInOrderText)});
    } else {
      // A save would not help here. If account 3 is missing from the order and shares a server
      // with account 1 earlier in the list, it is reported as sharing, not as missing from the
      // order.
      findings.push_back({skipped->second.code, number,
                          skipped->second.text +
                              " Saving adds it to the account order, but that will not make "
                              "Thunderbird show it.",
                          true});
    }
  }
  findings.insert(findings.end(), loaded.skipped.begin(), loaded.skipped.end());
  const std::string& named = preferences.StoredDefaultAccount();
  // Judged on what the stored order loads now, not on the order a save would write.
  const DefaultAccountChoice choice =
      ChooseDefaultAccount(preferences, loaded.accountNumbers, named);
  const std::string problem = DefaultAccountProblemText(named, choice, preferences);
  if (!problem.empty()) {
    findings.push_back({FindingCode::kBadDefault, AccountNumberOfKey(named), problem});
  }
  return findings;
}

}  // namespace quenmarch
