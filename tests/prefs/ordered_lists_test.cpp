// The identity lists and the outgoing servers as Thunderbird reads them, and
// the findings `check` makes of them, on small files.

#include "prefs/ordered_lists.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "prefs/list_findings.h"
#include "prefs/preference_index.h"

namespace quenmarch::test {
namespace {

using Keys = std::vector<std::string>;

// Each line ends in a newline, so joined calls stay one entry to a line, as the loaders are given
// them here.
std::string Pref(const std::string& key, const std::string& value) {
  return "user_pref(\"" + key + "\", \"" + value + "\");\n";
}

// Takes the bare number and puts "id" before it, so Identity("5", "E", "e@x") writes the name and
// address lines of id5.
std::string Identity(const std::string& number, const std::string& name,
                     const std::string& address) {
  return Pref("mail.identity.id" + number + ".fullName", name) +
         Pref("mail.identity.id" + number + ".useremail", address);
}

// Takes the whole key, "smtp1", unlike Identity. An empty user still writes a username line, with
// an empty value.
std::string Server(const std::string& key, const std::string& host, const std::string& user) {
  return Pref("mail.smtpserver." + key + ".hostname", host) +
         Pref("mail.smtpserver." + key + ".username", user);
}

// Loads from memory, without a file. Callers pass a temporary string that is gone by the time they
// query the index, so the index has to keep what it needs.
PreferenceIndex Load(const std::string& bytes) {
  PreferenceIndex index;
  index.LoadPreferencesFromBytes(bytes);
  return index;
}

// Splits each value by both rules, because the same text can name different keys in an identity
// list and in a server list.
TEST(OrderedLists, ListsAreSplitAsThunderbirdSplitsThem) {
  struct Case {
    std::string value;
    Keys identities;
    Keys servers;
  };
  // In "a, ,b" the middle item trims to nothing and is dropped from the identities, but stays as
  // the key " " among the servers. Items that are empty to begin with are dropped from both, and
  // quotes remain part of the key.
  const Case cases[] = {
      {"a,b", {"a", "b"}, {"a", "b"}},
      // Measured: identity items are trimmed, server items are not.
      {"a, b", {"a", "b"}, {"a", " b"}},
      {" a ,\tb", {"a", "b"}, {" a ", "\tb"}},
      {",a,,b,", {"a", "b"}, {"a", "b"}},
      {"a, ,b", {"a", "b"}, {"a", " ", "b"}},
      {"", {}, {}},
      {"\"a\",b", {"\"a\"", "b"}, {"\"a\"", "b"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(SplitIdentityKeys(c.value), c.identities);
    EXPECT_EQ(SplitOutgoingKeys(c.value), c.servers);
  }
  // The first occurrence keeps its place and nothing is sorted: b, a, b, c, a becomes b, a, c.
  EXPECT_EQ(DistinctKeys({"b", "a", "b", "c", "a"}), (Keys{"b", "a", "c"}));
}

// The list follows the line item by item: the repeat of id2 stays, and keys without lines stay
// too, marked as such, so that later checks can report them.
TEST(OrderedLists, AccountIdentitiesInTheOrderOfTheirLine) {
  // id3 has a name line but is on no list, so it must not show up. It is also the trap for x3:
  // taking the digit from that key would wrongly give it the name "Three".
  const PreferenceIndex index = Load(
      Pref("mail.account.account1.server", "server1") +
      Pref("mail.account.account1.identities", "id2, id1,id9,id2,x3") +
      Pref("mail.account.account2.server", "server2") + Identity("1", "Ann Lee", "ann@a.invalid") +
      Identity("2", "Ann Work", "ann@w.invalid") + Pref("mail.identity.id3.fullName", "Three"));

  // Looked up ignoring case, as the account list looks accounts up.
  const AccountIdentities list = AccountIdentityList(index, "1");
  // Asserted, not just expected, because the checks of the items mean nothing if the account was
  // not found.
  ASSERT_TRUE(list.found);
  EXPECT_EQ(list.accountNumber, "1");
  // Flattened to strings so that one comparison covers every item and a failure prints readably;
  // "+" stands for having lines.
  std::vector<std::vector<std::string>> seen;
  for (const IdentityItem& item : list.items) {
    seen.push_back({item.key, item.number, item.fullName, item.address, item.hasLines ? "+" : "-"});
  }
  const std::vector<std::vector<std::string>> expected = {
      {"id2", "2", "Ann Work", "ann@w.invalid", "+"},
      {"id1", "1", "Ann Lee", "ann@a.invalid", "+"},
      {"id9", "9", "", "", "-"},
      {"id2", "2", "Ann Work", "ann@w.invalid", "+"},
      // Not "id<N>": no number, so no identity's lines.
      {"x3", "x3", "", "", "-"},
  };
  EXPECT_EQ(seen, expected);

  // Found and empty are different answers: account2 has a server line but no identities line,
  // while account7 has no lines at all.
  EXPECT_TRUE(AccountIdentityList(index, "2").found);
  EXPECT_TRUE(AccountIdentityList(index, "2").items.empty());
  EXPECT_FALSE(AccountIdentityList(index, "7").found);
}

// The last line wins for each pref, not for each server: smtp1 takes its host name from the later
// line, "one.invalid", yet keeps the user "ann" from the earlier block. The second list line
// likewise replaces the first.
TEST(OrderedLists, OutgoingServersTakeTheLastLineOfEachPref) {
  const OutgoingServers servers = LoadOutgoingServers(
      Pref("mail.smtpservers", "smtp1") + Server("smtp1", "old.invalid", "ann") +
      Server("smtp2", "two.invalid", "") + Pref("mail.smtpserver.default.hello_argument", "x") +
      Server("smtp4", "four.invalid", "dan") +
      Pref("mail.smtpserver.smtp1.hostname", "one.invalid") +
      Pref("mail.smtpservers", "smtp2,smtp1,smtp3") + Pref("mail.smtp.defaultserver", "smtp1") +
      "user_pref(\"mail.smtpserver.smtp5\", \"no dot: no server\");\n");
  // The flags record that a line exists, which an empty stored value alone could not tell.
  EXPECT_TRUE(servers.hasListLine);
  EXPECT_TRUE(servers.hasDefaultLine);
  EXPECT_EQ(servers.storedDefault, "smtp1");
  std::vector<std::vector<std::string>> seen;
  for (const OutgoingServer& server : servers.listed) {
    seen.push_back(
        {server.key, server.number, server.hostName, server.userName, server.hasLines ? "+" : "-"});
  }
  const std::vector<std::vector<std::string>> expected = {
      {"smtp2", "2", "two.invalid", "", "+"},
      {"smtp1", "1", "one.invalid", "ann", "+"},
      {"smtp3", "3", "", "", "-"},
  };
  EXPECT_EQ(seen, expected);
  // smtp4 is here though the list does not name it, and smtp3 is absent though the list does. The
  // "default" branch and the smtp5 pref without a dot do not count as servers.
  EXPECT_EQ(servers.withLines, (Keys{"smtp1", "smtp2", "smtp4"}));
}

// An empty expected key means that there is no default.
TEST(OrderedLists, TheDefaultOutgoingServerIsTheNamedOneOrTheFirst) {
  struct Case {
    std::string lines;
    std::string expected;
  };
  // smtp2 comes first on purpose, so the first in the list differs from the lowest number.
  const std::string list = Pref("mail.smtpservers", "smtp2,smtp1");
  const Case cases[] = {
      {list + Pref("mail.smtp.defaultserver", "smtp1"), "smtp1"},
      // Measured: no default line, or an empty one, makes the first the default.
      {list, "smtp2"},
      {list + Pref("mail.smtp.defaultserver", ""), "smtp2"},
      // Measured: a default that the list does not name leaves none.
      {list + Pref("mail.smtp.defaultserver", "smtp9"), ""},
      {Pref("mail.smtp.defaultserver", "smtp1"), ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lines);
    EXPECT_EQ(EffectiveOutgoingDefault(LoadOutgoingServers(c.lines)), c.expected);
  }
}

// Findings are compared in order: those met while reading the lists come first, then entries that
// no list names, then a bad default.
TEST(ListFindings, ReportsWhatThunderbirdShowsTwiceEmptyOrNotAtAll) {
  using Found = std::vector<std::pair<std::string, std::string>>;  // number, code
  struct Case {
    const char* what;
    std::string lines;
    Found expected;
  };
  const std::string accounts = Pref("mail.account.account1.server", "server1") +
                               Pref("mail.account.account2.server", "server2") +
                               Pref("mail.accountmanager.accounts", "account1,account2");
  const std::string identities = Identity("1", "A", "a@x") + Identity("2", "B", "b@x");
  const std::string servers = Server("smtp1", "one", "") + Server("smtp2", "two", "");
  // For "id1,id9,id1" the missing id9 is reported before id1, whose fault shows only at its
  // repeat. The blank in "id1, id2" is harmless, but in "smtp1, smtp2,smtp1" it makes the key "
  // smtp2", so that key has no lines and the real smtp2 counts as not listed. smtp3 is reported
  // twice, as not listed and as the default.
  const Case cases[] = {
      {"all well; default prefs are no entries",
       accounts + identities + servers + Pref("mail.account.account1.identities", "id1, id2") +
           Pref("mail.identity.default.compose_html", "true") +
           Pref("mail.smtpservers", "smtp2,smtp1") + Pref("mail.smtp.defaultserver", "smtp1"),
       {}},
      // Thunderbird's keys are exact: ID2 is not id2.
      {"identities named twice, without lines, by no account",
       accounts + identities + Identity("5", "E", "e@x") +
           Pref("mail.account.account1.identities", "id1,id9,id1") +
           Pref("mail.account.account2.identities", "ID2") + Pref("mail.smtpservers", ""),
       {{"9", "identity-no-lines"},
        {"1", "identity-named-twice"},
        {"ID2", "identity-no-lines"},
        {"2", "identity-not-listed"},
        {"5", "identity-not-listed"}}},
      {"servers named twice, without lines, not listed; a default not listed",
       accounts + identities + servers + Server("smtp3", "three", "") +
           Pref("mail.account.account1.identities", "id1,id2") +
           Pref("mail.smtpservers", "smtp1, smtp2,smtp1") +
           Pref("mail.smtp.defaultserver", "smtp3"),
       {{" smtp2", "outgoing-no-lines"},
        {"1", "outgoing-named-twice"},
        {"2", "outgoing-not-listed"},
        {"3", "outgoing-not-listed"},
        {"3", "outgoing-bad-default"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Found found;
    for (const AccountFinding& finding : FindListProblems(Load(c.lines))) {
      // accountNumber here carries the number of an identity or a server, "9" for id9 and "1" for
      // smtp1, or the whole key where the form differs, as with "ID2".
      found.emplace_back(finding.accountNumber, FindingCodeName(finding.code));
      // The wording is left open; a finding just has to have some text.
      EXPECT_FALSE(finding.text.empty());
    }
    EXPECT_EQ(found, c.expected);
  }
}

}  // namespace
}  // namespace quenmarch::test
