#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "prefs/preference_index.h"
#include "tests/prefs/temp_prefs_file.h"

namespace quenmarch {
namespace {

// One account per way a link can be missing, odd or well formed.
const char* const kDetailsPrefs = R"(user_pref("mail.account.account1.server", "server1");
user_pref("mail.account.account1.identities", "id1,id2");
user_pref("mail.server.server1.name", "Ann's mail");
user_pref("mail.server.server1.hostname", "imap.example.org");
user_pref("mail.identity.id1.fullName", "Ann Lee");
user_pref("mail.identity.id1.useremail", "a1");
user_pref("mail.identity.id2.fullName", "Bob ""B"" Ray");
user_pref("mail.identity.id2.useremail", "b2");
user_pref("mail.account.account2.server", "server7");
user_pref("mail.account.account2.identities", "id1, id2");
user_pref("mail.account.account3.server", "");
user_pref("mail.account.account3.identities", "id1 id2");
user_pref("mail.account.account4.identities", "id1,");
user_pref("mail.account.account5.server", "server3");
user_pref("mail.account.account5.identities", "   ");
user_pref("mail.server.server3.hostname", "pop.example.net");
user_pref("mail.account.account6.server", "xxxxxx33");
user_pref("mail.account.account6.identities", "id3");
user_pref("mail.server.server33.name", "Thirty-three");
user_pref("mail.server.server33.hostname", "news.example.com");
user_pref("mail.identity.id3.FullName", "Wrong case");
user_pref("mail.account.account7.server", "serverA");
user_pref("mail.server.servera.name", "lower-case key");
user_pref("mail.account.account8.server", "server1");
user_pref("mail.account.account8.server", "server33");
user_pref("mail.account.account8.identities", "id9");
)";

struct DetailsCase {
  std::string account;
  std::string serverName;
  std::string hostName;
  std::string identities;
};

void PrintTo(const DetailsCase& c, std::ostream* out) { *out << "account " << c.account; }

class AccountDetailsTest : public testing::TestWithParam<DetailsCase> {
 protected:
  void SetUp() override {
    test::TempPrefsFile file(kDetailsPrefs);
    index_.LoadPreferences(file.path());
  }
  PreferenceIndex index_;
};

TEST_P(AccountDetailsTest, ResolvesTheThreeTexts) {
  const DetailsCase& c = GetParam();
  EXPECT_EQ(index_.GetAccountServerName(c.account), c.serverName);
  EXPECT_EQ(index_.GetAccountServerHost(c.account), c.hostName);
  EXPECT_EQ(index_.GetAccountIdentities(c.account), c.identities);
}

TEST_P(AccountDetailsTest, OneCallGivesTheSameTexts) {
  const DetailsCase& c = GetParam();
  PreferenceIndex::DetailTexts details{"left over", "from", "the row before"};
  index_.GetAccountDetails(c.account, details);
  EXPECT_EQ(details.serverName, c.serverName);
  EXPECT_EQ(details.hostName, c.hostName);
  EXPECT_EQ(details.identities, c.identities);
}

const std::string kAnnAndBob = R"t("Ann Lee (a1)","Bob ""B"" Ray (b2)")t";

INSTANTIATE_TEST_SUITE_P(
    Accounts, AccountDetailsTest,
    testing::Values(
        DetailsCase{"1", "Ann's mail", "imap.example.org", kAnnAndBob},
        // A server number without lines; identities separated by comma and blank.
        DetailsCase{"2", "GSN1: Could not find server!", "GSN1: Could not find server!",
                    kAnnAndBob},
        // An empty server link; identities separated by a blank alone.
        DetailsCase{"3", "GASN3: Could not find server link!", "GASN3: Could not find server link!",
                    kAnnAndBob},
        // No server line; a trailing comma adds the empty identity number.
        DetailsCase{"4", "GASN3: Could not find server link!", "GASN3: Could not find server link!",
                    R"t("Ann Lee (a1)","GI1: Could not find identity!")t"},
        // No .name line; identities of blanks only give an empty cell.
        DetailsCase{"5", "", "pop.example.net", ""},
        // The six link bytes are dropped unread; a key differing in case is not found.
        DetailsCase{"6", "Thirty-three", "news.example.com", R"t(" ()")t"},
        // The server group is found ignoring case, its keys are not.
        DetailsCase{"7", "", "", "GAI3: Could not find identity link!"},
        // The first of two lines with one key decides; an unknown identity.
        DetailsCase{"8", "Ann's mail", "imap.example.org", R"t("GI1: Could not find identity!")t"},
        DetailsCase{"99", "GASN1: Could not find account!", "GASN1: Could not find account!",
                    "GAI1: Could not find account!"}),
    [](const auto& c) { return "Account" + c.param.account; });

// The list and the rows visit the accounts in batches whose look-ups are
// prefetched first: every row once, in order, with the texts of a plain look-up.
TEST(AccountDetails, PrefetchedRowsAreVisitedInOrderWithTheSameTexts) {
  std::string bytes;
  constexpr int kAccounts = 75;
  for (int i = 0; i < kAccounts; ++i) {
    const std::string n = std::to_string(i);
    bytes += R"(user_pref("mail.account.account)" + n + R"(.server", "server)" +
             std::to_string(i % 5) + "\");\n";
    // Doubled quotes, a missing identity and an account without identities.
    if (i % 4 != 3) {
      bytes += R"(user_pref("mail.account.account)" + n + R"(.identities", "id)" + n +
               (i % 4 == 1 ? R"(,""id9"")" : ",id99") + "\");\n";
    }
    bytes += R"(user_pref("mail.identity.id)" + n + R"(.fullName", "User )" + n + "\");\n";
  }
  for (int i = 0; i < 4; ++i) {
    bytes += R"(user_pref("mail.server.server)" + std::to_string(i) + R"(.name", "S)" +
             std::to_string(i) + "\");\n";
  }
  PreferenceIndex index;
  index.LoadPreferencesFromBytes(bytes);
  ASSERT_EQ(index.AccountGroups().Count(), kAccounts);
  for (const auto& [begin, end] : {std::pair{0, kAccounts}, {5, 69}, {33, 34}, {10, 10}}) {
    std::vector<int> visited;
    index.ForEachAccountRowPrefetched(begin, end, [&](int row) {
      visited.push_back(row);
      PreferenceIndex::DetailTexts prefetched;
      PreferenceIndex::DetailTexts plain;
      index.GetAccountDetailsAt(row, prefetched);
      index.GetAccountDetails(index.AccountGroups().KeyAt(row), plain);
      EXPECT_EQ(prefetched.serverName, plain.serverName);
      EXPECT_EQ(prefetched.hostName, plain.hostName);
      EXPECT_EQ(prefetched.identities, plain.identities);
    });
    std::vector<int> expected;
    for (int row = begin; row < end; ++row) expected.push_back(row);
    EXPECT_EQ(visited, expected);
  }
}

TEST(FindPrefValue, FirstExactKeyWins) {
  const LineGroup group{R"(user_pref("k.Name", "upper");)", "not an entry",
                        R"(user_pref("k.name", "first");)", R"(user_pref("k.name", "second");)"};
  EXPECT_EQ(PreferenceIndex::FindPrefValue("k.name", group), "first");
  EXPECT_EQ(PreferenceIndex::FindPrefValue("k.nam", group), "");
}

TEST(GroupIndex, KeepsLinesItIsGivenAndFindsTheirValues) {
  GroupIndex groups;
  groups.AddOwnedLine(groups.RowFor("7"), std::string(R"(user_pref("k.Name", "upper");)"));
  groups.AddOwnedLine(groups.RowFor("7"), std::string("not an entry"));
  groups.AddOwnedLine(groups.RowFor("7"), std::string(R"(user_pref("k.name", "a ""b""");)"));
  groups.AddOwnedLine(groups.RowFor("7"), std::string(R"(user_pref("k.name", "second");)"));
  ASSERT_EQ(groups.Count(), 1);
  EXPECT_EQ(groups.FindValue(0, "k.name", "", ""), "a \"b\"");
  EXPECT_EQ(groups.FindValue(0, "k.", "n", "am"), "");
  EXPECT_EQ(groups.FindValue(0, "k.", "N", "ame"), "upper");
  EXPECT_EQ(groups.GroupAt(0).size(), 4u);
  EXPECT_EQ(groups.GroupAt(0)[1], "not an entry");
}

// The lines of an index, row by row, with the values FindValue gives for them.
std::vector<std::string> RowsOf(const GroupIndex& groups) {
  std::vector<std::string> rows;
  for (int row = 0; row < groups.Count(); ++row) {
    std::string text = groups.KeyAt(row) + ":";
    for (const std::string_view line : groups.GroupAt(row)) text.append(" [").append(line) += ']';
    for (const char* key : {"k.name", "k.Name", "k.host"}) {
      text.append(" ").append(groups.FindValue(row, key, "", ""));
    }
    rows.push_back(text);
  }
  return rows;
}

TEST(GroupIndex, AppendGivesWhatFilingEveryLineInOneIndexGives) {
  // Lines of numbers old and new, in other letter case, doubled quotes, kept lines.
  const std::vector<std::pair<std::string, std::string>> lines{
      {"1", R"(user_pref("k.name", "a ""b""");)"}, {"2", R"(user_pref("k.host", "h2");)"},
      {"1", R"(user_pref("k.host", "h1");)"},      {"3", R"(user_pref("k.Name", "c ""d""");)"},
      {"2", R"(user_pref("k.name", "late");)"},    {"X", "not an entry"},
      {"x", R"(user_pref("k.name", "x ""y""");)"}, {"4", R"(user_pref("k.host", "h4");)"},
      {"3", R"(user_pref("k.name", "e");)"}};
  for (std::size_t split = 0; split <= lines.size(); ++split) {
    SCOPED_TRACE(split);
    GroupIndex whole;
    GroupIndex first;
    GroupIndex later;
    for (std::size_t line = 0; line < lines.size(); ++line) {
      whole.AddOwnedLine(whole.RowFor(lines[line].first), lines[line].second);
      GroupIndex& part = line < split ? first : later;
      part.AddOwnedLine(part.RowFor(lines[line].first), lines[line].second);
    }
    first.Append(std::move(later));
    EXPECT_EQ(RowsOf(first), RowsOf(whole));
    // The joined index goes on taking lines.
    first.AddOwnedLine(first.RowFor("x"), std::string(R"(user_pref("k.host", "hx");)"));
    EXPECT_EQ(first.FindValue(first.IndexOf("X"), "k.host", "", ""), "hx");
  }
}

// The lines noted while filing give the values a walk over the row's lines
// gives: the first exact key, under any spelling of the number asked for, in
// one index or joined from two at any split.
TEST(GroupIndex, NotedLinesGiveWhatWalkingTheLinesGives) {
  const GroupIndex::NotedKeys noted{"k.", {".name", ".host"}};
  const std::vector<std::pair<std::string, std::string>> lines{
      {"a", R"(user_pref("k.A.name", "upper first");)"},
      {"a", R"(user_pref("k.a.host", "h");)"},
      {"b", R"(user_pref("k.b.name", "b ""q""");)"},
      {"A", R"(user_pref("k.a.name", "a");)"},
      {"b", "not an entry"},
      {"B", R"(user_pref("k.B.host", "B");)"},
      {"a", R"(user_pref("k.a.name", "second");)"},
      {"b", R"(user_pref("k.b.host", "b");)"},
      {"c", R"(user_pref("k.c.type", "none");)"}};
  const auto valuesOf = [](const GroupIndex& groups) {
    std::vector<std::string> values;
    for (int row = 0; row < groups.Count(); ++row) {
      const std::string& key = groups.KeyAt(row);
      for (const std::string& number : {key, std::string(1, static_cast<char>(key[0] ^ 0x20))}) {
        const auto pair = groups.FindValues(row, "k.", number, ".name", ".host");
        const auto swapped = groups.FindValues(row, "k.", number, ".host", ".name");
        values.push_back(number + " " + std::string(groups.FindValue(row, "k.", number, ".name")) +
                         "|" + std::string(groups.FindValue(row, "k.", number, ".host")) + "|" +
                         std::string(pair.first) + "|" + std::string(pair.second) + "|" +
                         std::string(swapped.first) + "|" + std::string(swapped.second));
      }
    }
    return values;
  };
  GroupIndex walked;
  for (const auto& [number, line] : lines) walked.AddOwnedLine(walked.RowFor(number), line);
  const std::vector<std::string> expected = valuesOf(walked);
  ASSERT_EQ(expected.front(), "a a|h|a|h|h|a");
  for (std::size_t split = 0; split <= lines.size(); ++split) {
    SCOPED_TRACE(split);
    GroupIndex first(noted);
    GroupIndex later(noted);
    for (std::size_t line = 0; line < lines.size(); ++line) {
      GroupIndex& part = line < split ? first : later;
      part.AddOwnedLine(part.RowFor(lines[line].first), lines[line].second);
    }
    first.Append(std::move(later));
    EXPECT_EQ(valuesOf(first), expected);
  }
}

// Enough lines for the filed lines' blocks to reach their largest size, so the
// unused end given back lies on a huge page where the system has them.
TEST(GroupIndex, LinesFiledAfterTheUnusedSpaceWasGivenBackAreKeptAndFound) {
  GroupIndex groups;
  const auto lineOf = [](int number) {
    return "user_pref(\"k.n" + std::to_string(number) + "\", \"v" + std::to_string(number) + "\");";
  };
  constexpr int kFirst = 150000;
  constexpr int kAll = kFirst + 30000;
  for (int number = 0; number < kAll; ++number) {
    if (number == kFirst) groups.FinishPiece();
    groups.AddOwnedLine(groups.RowFor(std::to_string(number % 100)), lineOf(number));
  }
  groups.FinishPiece();
  for (const int number : {0, kFirst - 1, kFirst, kAll - 1}) {
    const std::string key = "k.n" + std::to_string(number);
    EXPECT_EQ(groups.FindValue(groups.IndexOf(std::to_string(number % 100)), key, "", ""),
              "v" + std::to_string(number));
  }
}

}  // namespace
}  // namespace quenmarch

namespace quenmarch {
namespace {

// Names show as Thunderbird shows them: its escapes decoded, a malformed one as
// written. A value with \" is no entry by the line rules, and is read for
// display all the same.
TEST(ShownDetails, DecodeThunderbirdsEscapes) {
  const test::TempPrefsFile file(R"(user_pref("mail.account.account1.server", "server1");
user_pref("mail.account.account1.identities", "id1,id2");
user_pref("mail.server.server1.name", "Ren\u00e9's \"Mail\" \\ \x41");
user_pref("mail.server.server1.hostname", "h\u00f6st\q");
user_pref("mail.identity.id1.fullName", "Zo\u00eb \"Z\" Ray");
user_pref("mail.identity.id1.useremail", "z\x40example.org");
user_pref("mail.identity.id2.fullName", "\ud83d\ude00");
user_pref("mail.identity.id2.useremail", "e@x");
)");
  PreferenceIndex index;
  index.LoadPreferences(file.path());
  PreferenceIndex::DetailTexts details;
  index.GetAccountDetails("1", details);
  EXPECT_EQ(details.serverName, "Ren\xC3\xA9's \"Mail\" \\ A");
  EXPECT_EQ(details.hostName, "h\xC3\xB6st\\q");
  EXPECT_EQ(details.identities,
            "\"Zo\xC3\xAB \"\"Z\"\" Ray (z@example.org)\",\"\xF0\x9F\x98\x80 (e@x)\"");
  EXPECT_EQ(index.GetAccountServerName("1"), details.serverName);
  EXPECT_EQ(index.GetAccountServerHost("1"), details.hostName);
}

}  // namespace
}  // namespace quenmarch
