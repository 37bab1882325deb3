/*
 * Loads small and large preference texts, from temporary files or from memory, and checks the
 * groups of lines that the index builds for accounts, servers and identities. Each group collects
 * the lines whose keys carry the same number, in file order, and account rows are then arranged by
 * the stored order line, with unnamed accounts after the named ones. Loading replaces what the
 * index held before, a NUL byte ends the input, and a load that fails leaves the index empty. The
 * later tests cover large inputs, copies, moves and repeated loads.
 */
#include "prefs/preference_index.h"

#include <gtest/gtest.h>

#include "prefs/file_error.h"
#include "tests/prefs/temp_prefs_file.h"

namespace quenmarch {
namespace {

// Nothing is escaped, so a caller who wants a quote in the value must double it. The line end is
// included, which lets results be joined with + into a file of one call per line.
std::string Pref(const std::string& key, const std::string& value) {
  return "user_pref(\"" + key + "\", \"" + value + "\");\n";
}

// The accounts stand in the order 1, 2, 3, so a different order of keys can only come from an
// order line.
std::string ThreeAccounts() {
  return Pref("mail.account.account1.server", "server1") +
         Pref("mail.account.account2.server", "server2") +
         Pref("mail.account.account3.server", "server3");
}

std::vector<std::string> AccountKeys(const PreferenceIndex& index) {
  std::vector<std::string> keys;
  for (int row = 0; row < index.AccountGroups().Count(); ++row) {
    keys.push_back(index.AccountGroups().KeyAt(row));
  }
  return keys;
}

// The keys are returned as copies, as both the index and the temporary file are gone when the
// caller reads them.
std::vector<std::string> LoadAccountKeys(const std::string& bytes) {
  test::TempPrefsFile file(bytes);
  PreferenceIndex index;
  index.LoadPreferences(file.path());
  return AccountKeys(index);
}

struct OrderCase {
  std::string name;
  // Zero, one or two complete order lines, added after the account lines; the order must therefore
  // take effect although it is read last.
  std::string orderLines;
  std::vector<std::string> keys;
};

void PrintTo(const OrderCase& c, std::ostream* out) { *out << c.name; }

class AccountOrderTest : public testing::TestWithParam<OrderCase> {};

TEST_P(AccountOrderTest, OrdersAccounts) {
  EXPECT_EQ(LoadAccountKeys(ThreeAccounts() + GetParam().orderLines), GetParam().keys);
}

const std::string kOrderKey = "mail.accountmanager.accounts";

// The first seven bytes of an item are dropped without being compared with "account":
// Account3,xxxxxxx2 names 3 and 2, and the unnamed 1 follows. acct3 has only five bytes, so it
// gives an empty name, which matches no account here. A name without lines adds no row, a repeated
// name keeps its first place, and a later order line replaces an earlier one even when it is
// empty.
INSTANTIATE_TEST_SUITE_P(
    Cases, AccountOrderTest,
    testing::Values(
        OrderCase{"NoOrderLine", "", {"1", "2", "3"}},
        OrderCase{"EmptyOrder", Pref(kOrderKey, ""), {"1", "2", "3"}},
        OrderCase{"LastEmptyOrderWins",
                  Pref(kOrderKey, "account3") + Pref(kOrderKey, ""),
                  {"1", "2", "3"}},
        OrderCase{"SecondOrderWins",
                  Pref(kOrderKey, "account3") + Pref(kOrderKey, "account2"),
                  {"2", "1", "3"}},
        OrderCase{"UnnamedAccountLast", Pref(kOrderKey, "account2,account1"), {"2", "1", "3"}},
        OrderCase{
            "NameWithoutLines", Pref(kOrderKey, "account9,account1,account2"), {"1", "2", "3"}},
        OrderCase{"BlankAfterComma", Pref(kOrderKey, "account3, account1"), {"3", "1", "2"}},
        OrderCase{"PrefixDroppedUnread", Pref(kOrderKey, "Account3,xxxxxxx2"), {"3", "2", "1"}},
        OrderCase{"ShortItemIsEmptyName", Pref(kOrderKey, "acct3,account2"), {"2", "1", "3"}},
        OrderCase{"FirstMentionDecides",
                  Pref(kOrderKey, "account2,account3,account2,account1"),
                  {"2", "3", "1"}}),
    [](const auto& c) { return c.param.name; });

TEST(LoadPreferences, FilesLinesUnderTheirNumberKeys) {
  test::TempPrefsFile file(
      "   user_pref(\"mail.account.accountA.server\", \"server1\");  \r\n"
      "user_pref(\"mail.identity.idfoo.x\", \"1\");\n"
      "user_pref(\"mail.account.accounta.identities\", \"id1\");\n"
      "user_pref(\"mail.account.account7\", \"x\");\n"
      "user_pref(\"mail.account.account.x\", \"y\");\n"
      "user_pref(\"mail.account.account\", \"z\");\n"
      "user_pref(\"Mail.account.account1.server\", \"server1\");\n"
      "user_pref(\"mail.server.server2.name\", \"n\");\n"
      "user_pref(\"mail.accountmanager.accounts\", \"account7,accounta\");\n"
      "user_pref(\"mail.account.accountA.server\", \"server9\");\n"
      "// user_pref(\"mail.account.account8.server\", \"server8\");\n");
  PreferenceIndex index;
  index.LoadPreferences(file.path());

  const GroupIndex& accounts = index.AccountGroups();
  // The order line names 7 and a, so 7 comes first although A appears earlier in the file. The key
  // keeps the spelling seen first, A, and the account with an empty number is unnamed and goes
  // last. The line starting with "Mail." and the commented one add no row.
  EXPECT_EQ(AccountKeys(index), (std::vector<std::string>{"7", "A", ""}));
  EXPECT_EQ(accounts.IndexOf("a"), 1);
  // Both spellings, accountA and accounta, share this group in file order. The first line was
  // written with blanks around it and a CR LF end, all of which are gone from the stored text.
  EXPECT_EQ(accounts.GroupAt(1),
            (LineGroup{"user_pref(\"mail.account.accountA.server\", \"server1\");",
                       "user_pref(\"mail.account.accounta.identities\", \"id1\");",
                       "user_pref(\"mail.account.accountA.server\", \"server9\");"}));
  // Neither "mail.account.account.x" nor "mail.account.account" has a number after the prefix, so
  // both are filed under the empty key.
  EXPECT_EQ(accounts.GroupAt(2).size(), 2u);
  ASSERT_EQ(index.IdentityGroups().Count(), 1);
  EXPECT_EQ(index.IdentityGroups().KeyAt(0), "foo");
  ASSERT_EQ(index.ServerGroups().Count(), 1);
  EXPECT_EQ(index.ServerGroups().KeyAt(0), "2");
}

// Lines are filed in batches of some hundreds: numbers that come back within a
// batch and across its ends keep every line, in file order.
TEST(LoadPreferences, NumbersComingBackKeepTheirLinesInFileOrder) {
  constexpr int kLines = 1000;
  constexpr int kNumbers = 7;
  std::string bytes;
  std::vector<std::vector<std::string>> expected(kNumbers);
  // For i = 0 to 8 this gives 0, 0, 0, 3, 2, 1, 6, 3, 2, so 3 returns after other numbers have
  // come between.
  for (int i = 0; i < kLines; ++i) {
    // Runs of one to three lines of a number, then another.
    const int number = i / (i % 3 + 1) % kNumbers;
    // The running number in the key makes every line different, so a lost, repeated or swapped
    // line shows up in the comparison.
    const std::string line = "user_pref(\"mail.server.server" + std::to_string(number) + ".k" +
                             std::to_string(i) + "\", \"v\");";
    expected[static_cast<std::size_t>(number)].push_back(line);
    bytes += line + "\n";
  }
  PreferenceIndex index;
  index.LoadPreferencesFromBytes(bytes);
  const GroupIndex& servers = index.ServerGroups();
  ASSERT_EQ(servers.Count(), kNumbers);
  for (int number = 0; number < kNumbers; ++number) {
    SCOPED_TRACE(number);
    const int row = servers.IndexOf(std::to_string(number));
    // A number that is not found gives -1, which must not be passed on to GroupAt as a row.
    ASSERT_GE(row, 0);
    const LineGroup group = servers.GroupAt(row);
    EXPECT_EQ(std::vector<std::string>(group.begin(), group.end()),
              expected[static_cast<std::size_t>(number)]);
  }
}

TEST(LoadPreferences, EmptyAndLinelessFilesGiveNoAccounts) {
  EXPECT_TRUE(LoadAccountKeys("").empty());
  EXPECT_TRUE(LoadAccountKeys(Pref(kOrderKey, "account1,account2")).empty());
}

// A README or any other text opened by mistake is no Thunderbird profile.
TEST(LoadPreferences, AFileNamingNoAccountAtAllHoldsNoAccounts) {
  struct Case {
    std::string bytes;
    bool holdsNone;
  };
  // The answer does not depend on account rows alone: an empty order line, or a single server or
  // identity line, is enough to make it false, while an ordinary preference or a commented account
  // line is not.
  const std::vector<Case> cases = {
      {"", true},
      {"# Read me\nThis is not a profile.\n", true},
      {Pref("browser.startup.page", "1") +
           "// user_pref(\"mail.account.account1.server\", \"s\");\n",
       true},
      {Pref(kOrderKey, ""), false},
      {Pref("mail.account.account1.server", "server1"), false},
      {Pref("mail.server.server1.name", "x"), false},
      {Pref("mail.identity.id1.fullName", "x"), false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.bytes);
    PreferenceIndex index;
    index.LoadPreferencesFromBytes(c.bytes);
    EXPECT_EQ(index.HoldsNoAccounts(), c.holdsNone);
  }
}

TEST(LoadPreferences, NulByteEndsTheFile) {
  using namespace std::string_literals;
  // The s suffix is needed: a plain "\0" would be appended as an empty string, and the NUL would
  // never reach the file.
  EXPECT_EQ(LoadAccountKeys(Pref("mail.account.account1.server", "s") + "\0"s +
                            Pref("mail.account.account2.server", "s")),
            std::vector<std::string>{"1"});
}

TEST(LoadPreferences, NulByteEndsALargeFileIndexedInPieces) {
  // Megabytes of lines before and after the NUL, so that pieces on either side
  // of it are indexed side by side; the order line after it counts no more.
  using namespace std::string_literals;
  std::string before = Pref("mail.accountmanager.accounts", "account2,account1");
  std::string after;
  for (int account = 0; account < 160000; ++account) {
    const std::string line = Pref("mail.account.account" + std::to_string(account) + ".server",
                                  "server" + std::to_string(account));
    (account < 80000 ? before : after) += line;
  }
  // A later order line normally replaces an earlier one, so reading past the NUL would change the
  // stored order checked below.
  after += Pref("mail.accountmanager.accounts", "account100000");
  PreferenceIndex index;
  index.LoadPreferencesFromBytes(before + "\0"s + after);
  EXPECT_EQ(index.AccountGroups().Count(), 80000);
  EXPECT_EQ(index.StoredAccountOrder(), "account2,account1");
  EXPECT_EQ(index.AccountGroups().KeyAt(0), "2");
  EXPECT_EQ(index.AccountGroups().IndexOf("80000"), -1);
  // Account 79999 is the last one before the NUL. Its server has no name line, so the look-up
  // gives this text instead of a name and does not throw.
  EXPECT_EQ(index.GetAccountServerName("79999"), "GSN1: Could not find server!");
}

TEST(LoadPreferences, UnreadableFileRaisesAndLeavesIndexesEmpty) {
  PreferenceIndex index;
  {
    test::TempPrefsFile file(ThreeAccounts());
    index.LoadPreferences(file.path());
  }
  // Shows that the index was filled and outlives its file, so the zero counts below can only come
  // from the failed load.
  ASSERT_EQ(index.AccountGroups().Count(), 3);
  const std::string missing = testing::TempDir() + "missing-folder/prefs.js";
  // The old contents are not kept when a load throws: a caller who catches the error is left with
  // an empty index.
  EXPECT_THROW(index.LoadPreferences(missing), FileError);
  EXPECT_EQ(index.AccountGroups().Count(), 0);
  EXPECT_EQ(index.ServerGroups().Count(), 0);
}

TEST(LoadPreferences, LoadingAgainRebuilds) {
  test::TempPrefsFile file(ThreeAccounts() + Pref(kOrderKey, "account3"));
  PreferenceIndex index;
  index.LoadPreferences(file.path());
  index.LoadPreferences(file.path());
  EXPECT_EQ(AccountKeys(index), (std::vector<std::string>{"3", "1", "2"}));
  // A second load that added to the first would leave two lines here.
  EXPECT_EQ(index.AccountGroups().GroupAt(0).size(), 1u);
}

TEST(LoadPreferences, CopiesAndMovesOutliveTheOriginal) {
  // The doubled quotes matter: the name read back, Two "2", is not a run of the loaded bytes, so a
  // copied or moved index must be able to give text that differs from its stored lines.
  const std::string bytes = ThreeAccounts() + Pref("mail.server.server2.name", "Two \"\"2\"\"") +
                            Pref(kOrderKey, "account2");
  PreferenceIndex copy;
  PreferenceIndex moved;
  {
    PreferenceIndex original;
    original.LoadPreferencesFromBytes(bytes);
    // The copy is taken before the move empties the original. The original is destroyed at the end
    // of this block, so a line still referring to its memory would be read after that memory is
    // gone.
    copy = original;
    moved = std::move(original);
  }
  for (const PreferenceIndex* index : {&copy, &moved}) {
    EXPECT_EQ(AccountKeys(*index), (std::vector<std::string>{"2", "1", "3"}));
    EXPECT_EQ(index->GetAccountServerName("2"), "Two \"2\"");
    EXPECT_EQ(index->AccountGroups().GroupAt(0),
              LineGroup{"user_pref(\"mail.account.account2.server\", \"server2\");"});
  }
}

TEST(LoadPreferences, BytesInMemoryLoadAsTheFileWould) {
  const std::string bytes = ThreeAccounts() + Pref(kOrderKey, "account3,account1");
  test::TempPrefsFile file(bytes);
  PreferenceIndex fromFile;
  fromFile.LoadPreferences(file.path());
  PreferenceIndex fromBytes;
  fromBytes.LoadPreferencesFromBytes(bytes);
  EXPECT_EQ(AccountKeys(fromBytes), AccountKeys(fromFile));
}

}  // namespace
}  // namespace quenmarch
