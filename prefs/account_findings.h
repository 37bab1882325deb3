#pragma once

// What Thunderbird makes of a file's accounts: which ones it loads from the
// account order, which entries it skips, and which account it takes as the
// default. Pure functions on the model; nothing here reads or writes a file.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "translation/translate.h"

namespace quenmarch {

class PreferenceIndex;

// Thunderbird lets any mail server be the default, but not Local Folders
// ("none"), news ("nntp"), feeds ("rss") or chat ("im"); a server without a
// type is not loaded at all.
bool ServerTypeCanBeDefault(std::string_view serverType);

// The server an account uses, read with Thunderbird's exact, case-sensitive keys:
// mail.account.account<N>.server and mail.server.<key>.type. Empty texts when
// the lines are missing.
struct AccountServer {
  std::string serverKey;   // as in the .server line, e.g. "server2"
  std::string serverType;  // e.g. "imap"
};
AccountServer AccountServerOf(const PreferenceIndex& preferences, std::string_view accountNumber);
// The same for a row of AccountGroups(), which is not looked up again.
AccountServer AccountServerAt(const PreferenceIndex& preferences, int accountRow);

enum class FindingCode {
  kNotInOrder,    // an account that the order line does not name: not loaded
  kNamedTwice,    // an order entry that repeats an earlier one: skipped
  kNoServer,      // an order entry without a .server line: skipped
  kNoServerType,  // an order entry whose server has no .type line: skipped
  kSharedServer,  // an order entry whose server an earlier account uses: skipped
  kBadDefault,    // the named default is not loaded or cannot be the default
  // The identities and outgoing servers (prefs/list_findings.h).
  kIdentityNoLines,     // an account names an identity that has no lines
  kIdentityNamedTwice,  // an account names an identity twice: listed twice
  kIdentityNotListed,   // an identity with lines that no account names
  kOutgoingNoLines,     // the outgoing list names a server that has no lines
  kOutgoingNamedTwice,  // the outgoing list names a server twice: listed twice
  kOutgoingNotListed,   // an outgoing server with lines that the list does not name
  kOutgoingBadDefault,  // the default outgoing server is not listed: there is none
};

// The short code that `check` prints, e.g. "not-in-order".
std::string_view FindingCodeName(FindingCode code);
// What the finding's number counts: "account", "identity" (idN) or "server"
// (smtpN).
std::string_view FindingSubjectName(FindingCode code);

struct AccountFinding {
  FindingCode code;
  // The number, or the whole entry when it is no "account<N>"; an identity's or
  // an outgoing server's number for their codes (FindingSubjectName).
  std::string accountNumber;
  std::string text;  // one sentence for the user
  // An account the order does not name, that Thunderbird would skip (`code`)
  // even if it did: saving adds it, and it still does not show.
  bool notInOrder = false;
};

// The text of a row whose account the order line does not name: English in
// what `check` prints, translated where the window shows it.
inline constexpr std::string_view kNotInOrderText =
    TrNoop("Thunderbird does not show this account now; saving adds it to the account order.");

// The accounts Thunderbird loads from an account order ("account3,account1"),
// in that order, as account numbers; and the entries it skips. The order is
// split at commas with nothing trimmed and empty items dropped, as Thunderbird
// splits it.
struct LoadedAccounts {
  std::vector<std::string> accountNumbers;
  std::vector<AccountFinding> skipped;
};
LoadedAccounts LoadAccountsAsThunderbird(const PreferenceIndex& preferences,
                                         std::string_view accountOrder);

// The same over any record of accounts: `serverOf(number)` gives the account's
// server key and type, empty texts where the lines are missing.
using ServerOf = std::function<AccountServer(const std::string& accountNumber)>;
LoadedAccounts LoadAccountsAsThunderbird(std::string_view accountOrder, const ServerOf& serverOf);

// The account numbers that an order ("account3,account1") names, as Thunderbird
// reads it.
std::unordered_set<std::string> AccountsNamedBy(std::string_view accountOrder);
// The same as views into the order, which must outlive them, in its order with
// any repeats: no number is copied.
std::vector<std::string_view> AccountNumbersIn(std::string_view accountOrder);

// The default account Thunderbird uses, given the accounts it loads in their
// order and the value of mail.accountmanager.defaultaccount ("account<N>").
struct DefaultAccountChoice {
  enum class Reason {
    kNamed,           // the named account is used
    kNoneNamed,       // nothing named: the first account that can be the default
    kNamedNotLoaded,  // the named account is not loaded: the first one that can
    kNamedCannotBe,   // the named account's server type cannot be the default
  };
  std::optional<std::string> accountNumber;  // none when no loaded account can be
  Reason reason = Reason::kNoneNamed;
};

DefaultAccountChoice ChooseDefaultAccount(const PreferenceIndex& preferences,
                                          const std::vector<std::string>& loadedAccounts,
                                          std::string_view namedDefault);

// The same over any record: `canBeDefault(number)` tells whether the account's
// server type can be the default.
using CanBeDefaultOf = std::function<bool(const std::string& accountNumber)>;
DefaultAccountChoice ChooseDefaultAccount(const std::vector<std::string>& loadedAccounts,
                                          std::string_view namedDefault,
                                          const CanBeDefaultOf& canBeDefault);

// "account3" -> "3"; a value that is no "account<N>" stays whole.
std::string AccountNumberOfKey(std::string_view accountKey);

// Why Thunderbird does not use the named default, as one sentence; empty for
// kNamed and kNoneNamed.
std::string DefaultAccountProblemText(std::string_view namedDefault,
                                      const DefaultAccountChoice& choice,
                                      const PreferenceIndex& preferences);

// Every finding for the file as it stands: accounts the order does not name (in
// list order; one that Thunderbird would skip even if named carries the skip's
// code), skipped entries (in order), then a named default that Thunderbird
// would not use.
std::vector<AccountFinding> FindAccountProblems(const PreferenceIndex& preferences);

}  // namespace quenmarch
