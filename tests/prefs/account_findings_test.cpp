// Which accounts Thunderbird loads from a file, which order entries it skips,
// and which account it takes as the default, on small files.

#include "prefs/account_findings.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "prefs/preference_index.h"
#include "tests/prefs/temp_prefs_file.h"

namespace quenmarch::test {
namespace {

// Joins key and value between the quotes as they stand, with no escaping, so a quote or backslash
// passed in would reach the reader raw. The closing newline lets calls be chained with + into one
// file body.
std::string Pref(const std::string& key, const std::string& value) {
  return "user_pref(\"" + key + "\", \"" + value + "\");\n";
}

// An account on its own server of the given type ("" for no type line).
std::string Account(const std::string& number, const std::string& type) {
  // Account and server get the same number: Account("2", "none") links account2 to server2. Cases
  // that need two accounts on one server write the second server line by hand with Pref.
  std::string lines = Pref("mail.account.account" + number + ".server", "server" + number);
  // An empty type leaves the line out instead of writing an empty value, so account7 in kAccounts
  // points at a server7 without any lines.
  if (!type.empty()) lines += Pref("mail.server.server" + number + ".type", type);
  return lines;
}

// 1 imap, 2 Local Folders, 3 pop3, 4 news, 5 feeds, 6 chat, 7 without a type line.
const std::string kAccounts = Account("1", "imap") + Account("2", "none") + Account("3", "pop3") +
                              Account("4", "nntp") + Account("5", "rss") + Account("6", "im") +
                              Account("7", "");

// The temporary file object ends when this returns, so the tests need an index that answers
// without it.
PreferenceIndex Load(const std::string& bytes) {
  const TempPrefsFile file(bytes);
  PreferenceIndex index;
  index.LoadPreferences(file.path());
  return index;
}

// The value is written verbatim, which lets a case put blanks, empty items or repeats between the
// commas.
std::string Order(const std::string& order) { return Pref("mail.accountmanager.accounts", order); }
// Takes the whole key, such as "account3", and not the bare number that the expected results use.
std::string Default(const std::string& key) {
  return Pref("mail.accountmanager.defaultaccount", key);
}

// The default is refused to a known set of types and to an empty one; a type outside that set,
// such as "owl", passes.
TEST(AccountFindings, ServerTypesThatCanBeTheDefault) {
  for (const char* type : {"imap", "pop3", "ews", "owl"}) EXPECT_TRUE(ServerTypeCanBeDefault(type));
  for (const char* type : {"none", "nntp", "rss", "im", "", "IMAP "}) {
    // The expected value is true just for "IMAP ": with its capitals and trailing blank it matches
    // none of the refused types, so it counts as usable. The cast to std::string makes this
    // compare text, not pointers.
    EXPECT_EQ(ServerTypeCanBeDefault(type), std::string(type) == "IMAP ") << type;
  }
}

// Runs the two steps in their required order: the stored order is first reduced to the accounts
// that load, and the choice is then made among those. A named account can therefore fail in two
// ways, by not being loaded or by having a type that cannot be the default.
TEST(AccountFindings, TheDefaultIsTheNamedAccountOrTheFirstThatCanBe) {
  using Reason = DefaultAccountChoice::Reason;
  struct Case {
    const char* what;
    std::string order;
    std::string named;  // "" for no defaultaccount line
    // The bare number, "3" for account3; nullopt when no loaded account can be the default.
    std::optional<std::string> expected;
    // Tells what became of the named account, whether or not a replacement was found: "no account
    // can be" expects kNamedCannotBe together with nullopt.
    Reason reason;
  };
  // With none named, "account2,account4,account3,account1" passes over types none and nntp and
  // stops at account3 (pop3), although account1 could serve too. In "named but not in the order",
  // account3 has a usable type, but being absent from the order keeps it from loading, so account1
  // is taken.
  const std::vector<Case> cases = {
      {"named and usable", "account1,account3", "account3", "3", Reason::kNamed},
      {"none named: first mail account", "account2,account4,account3,account1", "", "3",
       Reason::kNoneNamed},
      {"Local Folders cannot be", "account2,account1", "account2", "1", Reason::kNamedCannotBe},
      {"news cannot be", "account4,account3", "account4", "3", Reason::kNamedCannotBe},
      {"feeds cannot be", "account5,account1", "account5", "1", Reason::kNamedCannotBe},
      {"chat cannot be", "account6,account1", "account6", "1", Reason::kNamedCannotBe},
      {"a server without a type is not loaded", "account7,account1", "account7", "1",
       Reason::kNamedNotLoaded},
      {"named but not in the order", "account2,account1", "account3", "1", Reason::kNamedNotLoaded},
      {"named account has no lines", "account1", "account9", "1", Reason::kNamedNotLoaded},
      {"names compare exactly", "account1,account3", "Account3", "1", Reason::kNamedNotLoaded},
      {"no account can be", "account2,account4", "account2", std::nullopt, Reason::kNamedCannotBe},
      {"empty order", "", "account1", std::nullopt, Reason::kNamedNotLoaded},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The same seven accounts are in each file; just the order and default lines vary. An empty
    // name writes no default line, while an empty order still writes its line with an empty value.
    const PreferenceIndex index =
        Load(kAccounts + Order(c.order) + (c.named.empty() ? "" : Default(c.named)));
    const auto loaded = LoadAccountsAsThunderbird(index, index.StoredAccountOrder());
    const DefaultAccountChoice choice =
        ChooseDefaultAccount(index, loaded.accountNumbers, index.StoredDefaultAccount());
    EXPECT_EQ(choice.accountNumber, c.expected);
    EXPECT_EQ(choice.reason, c.reason);
  }
}

// The parts of a finding that the cases fix: bare number, code name and full wording.
struct Found {
  std::string number;
  std::string code;
  std::string text;
  // Compares the three members, which lets EXPECT_EQ compare whole vectors of findings.
  bool operator==(const Found&) const = default;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of Found;
// without it a failure would show the struct as raw bytes.
void PrintTo(const Found& f, std::ostream* os) {
  *os << "{" << f.number << ", " << f.code << ", " << f.text << "}";
}

// Keeps the findings in the order they are reported, since the cases check that order as well.
std::vector<Found> FindingsOf(const std::string& bytes) {
  std::vector<Found> found;
  // Before C++23 the index made by Load is destroyed before the loop body runs, so findings must
  // not point into it. The returned container itself lives as long as the loop.
  for (const auto& finding : FindAccountProblems(Load(bytes))) {
    found.push_back(
        {finding.accountNumber, std::string(FindingCodeName(finding.code)), finding.text});
  }
  return found;
}

// Expected lists are compared as a whole, so a missing, extra or reordered finding fails. In these
// cases the accounts left out of the order come before the faulty order entries, and a bad default
// comes last.
TEST(AccountFindings, ReportsWhatThunderbirdWillNotShowOrUse) {
  // The one wording taken from the header; the other texts are spelled out below, so changing them
  // means changing these cases.
  const std::string notInOrder(kNotInOrderText);
  struct Case {
    const char* what;
    std::string file;
    std::vector<Found> expected;
  };
  // The number drops the "account" prefix where it matches exactly, giving "1x" for "account1x"; "
  // account1" and "Account1" do not match and stay whole. An account left out of the order gets
  // not-in-order only if adding it would help: account2 on account3's server gets shared-server
  // instead. In the last case, had the first order line counted, account9 would be reported as
  // no-server.
  const std::vector<Case> cases = {
      {"a clean file",
       Account("1", "imap") + Account("2", "none") + Order("account1,account2") +
           Default("account1"),
       {}},
      {"an empty item is dropped, as Thunderbird drops it",
       Account("1", "imap") + Order("account1,,account1x") + Default("account1"),
       {{"1x", "no-server",
         "The account order names \"account1x\", which has no mail.account.account1x.server "
         "line; Thunderbird skips it."}}},
      {"accounts the order does not name, in list order",
       Account("1", "imap") + Account("2", "none") + Account("3", "pop3") + Order("account2"),
       {{"1", "not-in-order", notInOrder}, {"3", "not-in-order", notInOrder}}},
      {"no order line: nothing is loaded",
       Account("1", "imap"),
       {{"1", "not-in-order", notInOrder}}},
      {"a blank after the comma makes another name",
       Account("1", "imap") + Account("2", "none") + Order("account2, account1"),
       {{"1", "not-in-order", notInOrder},
        {" account1", "no-server",
         "The account order names \" account1\", which has no mail.account. account1.server "
         "line; Thunderbird skips it."}}},
      {"named twice",
       Account("1", "imap") + Order("account1,account1"),
       {{"1", "named-twice",
         "The account order names account1 more than once; Thunderbird skips the repeat."}}},
      {"an account with lines but no server line",
       Account("1", "imap") + Pref("mail.account.account2.identities", "id1") +
           Order("account1,account2"),
       {{"2", "no-server",
         "The account order names \"account2\", which has no mail.account.account2.server "
         "line; Thunderbird skips it."}}},
      {"letter case counts in the order",
       Account("1", "imap") + Order("Account1"),
       {{"1", "not-in-order", notInOrder},
        {"Account1", "no-server",
         "The account order names \"Account1\", which has no mail.account.Account1.server "
         "line; Thunderbird skips it."}}},
      {"a server without a type line",
       Account("1", "imap") + Account("2", "") + Order("account2,account1"),
       {{"2", "no-server-type",
         "account2 uses server2, which has no mail.server.server2.type line; Thunderbird skips "
         "it."}}},
      {"two accounts on one server",
       Account("1", "imap") + Pref("mail.account.account2.server", "server1") +
           Order("account1,account2"),
       {{"2", "shared-server",
         "account2 uses server1, which account1 already uses; Thunderbird skips it."}}},
      {"a default Thunderbird will not use",
       Account("1", "none") + Account("2", "imap") + Order("account1,account2") +
           Default("account1"),
       {{"1", "bad-default",
         "The default account account1 has server type \"none\", which cannot be the default; "
         "Thunderbird uses account2 instead."}}},
      {"a default that is not loaded, and nothing else can be",
       Account("1", "none") + Account("2", "imap") + Order("account1") + Default("account2"),
       {{"2", "not-in-order", notInOrder},
        {"2", "bad-default",
         "The default account account2 is not one that Thunderbird loads, and no other account "
         "can be the default."}}},
      {"an old Local Folders account whose server a newer one uses: saving will not help",
       Account("1", "imap") + Account("3", "none") +
           Pref("mail.account.account2.server", "server3") + Order("account1,account3"),
       {{"2", "shared-server",
         "account2 uses server3, which account3 already uses; Thunderbird skips it. Saving adds "
         "it to the account order, but that will not make Thunderbird show it."}}},
      {"an account left out that has no server line",
       Pref("mail.account.account2.identities", "id1") + Account("1", "imap") + Order("account1"),
       {{"2", "no-server",
         "The account order names \"account2\", which has no mail.account.account2.server "
         "line; Thunderbird skips it. Saving adds it to the account order, but that will not "
         "make Thunderbird show it."}}},
      {"the last order and default lines count",
       Account("1", "imap") + Account("2", "pop3") + Order("account9") + Default("account9") +
           Order("account2,account1") + Default("account2"),
       {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // A file without a default line is expected to give no bad-default finding, as in "named
    // twice".
    EXPECT_EQ(FindingsOf(c.file), c.expected);
  }
}

}  // namespace
}  // namespace quenmarch::test
