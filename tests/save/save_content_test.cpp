// Whole written files and whole backups, byte for byte, for the shapes of
// prefs.js that a Save meets.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "save/save_preferences.h"
#include "tests/save/save_test_support.h"

namespace quenmarch::test {
namespace {

// Runs SavePreferences on real files in a temporary folder and compares the file, its backup and
// the folder listing with exact expected values. The parameterized test puts a case's text behind
// three fixed account lines, saves with the case's order and expects the text back with CR LF
// breaks and a canonical order line. The single tests cover what does not fit that pattern: an
// empty order, several Saves at one clock time, a read-only file, and the helpers that build the
// order line. A frozen clock makes the backup names predictable.
const std::string kOrder312 =
    "user_pref(\"mail.accountmanager.accounts\", \"account3,account1,account2\");";

// Every case's file starts with the lines of accounts 1 to 3, the rows a Save of
// it is given.
const std::string kAccountLines =
    "user_pref(\"mail.account.account1.server\", \"server1\");\n"
    "user_pref(\"mail.account.account2.server\", \"server2\");\n"
    "user_pref(\"mail.account.account3.server\", \"server3\");\n";
// The same three lines as a Save leaves them: the text is unchanged and only each LF has become CR
// LF.
const std::string kAccountLinesCrLf =
    "user_pref(\"mail.account.account1.server\", \"server1\");\r\n"
    "user_pref(\"mail.account.account2.server\", \"server2\");\r\n"
    "user_pref(\"mail.account.account3.server\", \"server3\");\r\n";

// One file shape and the result expected of it. Neither text is the whole file: the test puts the
// account lines in front of both, with LF breaks before the Save and CR LF after it.
struct ContentCase {
  const char* name;
  std::string before;
  // Bare account numbers in the wanted order: 3, 1, 2 is written as account3,account1,account2.
  std::vector<std::string> accounts;
  std::string after;
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const ContentCase& c, std::ostream* out) { *out << c.name; }

// GoogleTest makes this the last part of the test's name, so a case name must be unique in the
// suite and hold only ASCII letters, digits and underscores.
std::string PrintCaseName(const testing::TestParamInfo<ContentCase>& info) {
  return info.param.name;
}

class SaveContentTest : public testing::TestWithParam<ContentCase> {};

// The backup is compared with the original text including its LF breaks and a missing final break,
// so a backup taken from normalized lines would fail. The listing must hold exactly two names,
// which also rules out a temporary file left behind.
TEST_P(SaveContentTest, WritesTheFileAndABackupOfWhatWasThere) {
  const ContentCase& c = GetParam();
  TempFolder folder;
  const std::string prefs = folder.File("prefs.js");
  WriteBytes(prefs, kAccountLines + c.before);

  const std::string backup = SavePreferences(prefs, c.accounts, FrozenClock(kMarchFifth));

  EXPECT_EQ(backup, prefs + kMarchFifthSuffix);
  EXPECT_EQ(ReadBytes(prefs), kAccountLinesCrLf + c.after);
  EXPECT_EQ(ReadBytes(backup), kAccountLines + c.before);
  EXPECT_EQ(folder.Names(),
            (std::vector<std::string>{"prefs.js", std::string("prefs.js") + kMarchFifthSuffix}));
}

// The order line is rewritten even when the order is the same, which changes its spacing. LF
// followed by CR counts as two breaks, so "d\n\re" becomes d, an empty line and e. In the BOM case
// the mark stands directly before user_pref, behind the account lines, so that line is not taken
// for an order line: it stays as it is and a new one is appended.
INSTANTIATE_TEST_SUITE_P(
    Shapes, SaveContentTest,
    testing::Values(
        ContentCase{
            "WithoutMovesTheLineIsCanonicalAndEveryBreakCrLf",
            "// Mozilla User Preferences\n"
            "\n"
            "  user_pref(\"mail.account.account1.server\", \"server1\");  \n"
            "user_pref(\"mail.accountmanager.accounts\",\"account1,account2,account3\");\n"
            "user_pref(\"mail.server.server1.name\", \"Work\");\n",
            {"1", "2", "3"},
            "// Mozilla User Preferences\r\n"
            "\r\n"
            "  user_pref(\"mail.account.account1.server\", \"server1\");  \r\n"
            "user_pref(\"mail.accountmanager.accounts\", \"account1,account2,account3\");\r\n"
            "user_pref(\"mail.server.server1.name\", \"Work\");\r\n"},
        ContentCase{
            "WithoutAnOrderLineItIsAppended",
            "user_pref(\"mail.account.account1.server\", \"server1\");\r\n",
            {"3", "1", "2"},
            "user_pref(\"mail.account.account1.server\", \"server1\");\r\n" + kOrder312 + "\r\n"},
        ContentCase{"TwoOrderLinesAreBothReplaced",
                    "user_pref(\"mail.accountmanager.accounts\", \"account1\");\n"
                    "user_pref(\"a\", 1);\n"
                    "user_pref(\"mail.accountmanager.accounts\", \"account2,account1\");\n",
                    {"3", "1", "2"},
                    kOrder312 + "\r\nuser_pref(\"a\", 1);\r\n" + kOrder312 + "\r\n"},
        ContentCase{
            "AnIndentedLineWithACommentIsReplacedWhole",
            "\t  user_pref( \"mail.accountmanager.accounts\" ,\"account1\" ); // was; here\n",
            {"3", "1", "2"},
            kOrder312 + "\r\n"},
        ContentCase{"ACommentedOutOrDifferentlyCasedLineStaysAndTheLineIsAppended",
                    "// user_pref(\"mail.accountmanager.accounts\", \"account1\");\n"
                    "user_pref(\"Mail.AccountManager.Accounts\", \"account1\");\n"
                    "USER_PREF(\"mail.accountmanager.accounts\", \"account1\");\n",
                    {"3", "1", "2"},
                    "// user_pref(\"mail.accountmanager.accounts\", \"account1\");\r\n"
                    "user_pref(\"Mail.AccountManager.Accounts\", \"account1\");\r\n"
                    "USER_PREF(\"mail.accountmanager.accounts\", \"account1\");\r\n" +
                        kOrder312 + "\r\n"},
        ContentCase{"AccountLinesAloneGetTheLineAppended", "", {"3", "1", "2"}, kOrder312 + "\r\n"},
        ContentCase{"LoneCrLoneLfAndNoFinalBreakAllBecomeCrLf",
                    "a\rb\nc\r\nd\n\re",
                    {"3", "1", "2"},
                    "a\r\nb\r\nc\r\nd\r\n\r\ne\r\n" + kOrder312 + "\r\n"},
        ContentCase{"BytesAboveAsciiAndABomStayAsRead",
                    "\xEF\xBB\xBFuser_pref(\"mail.accountmanager.accounts\", \"account1\");\n"
                    "user_pref(\"mail.identity.id1.fullName\", \"J\xC3\xBCrgen \xFF\");\n",
                    {"3", "1", "2"},
                    "\xEF\xBB\xBFuser_pref(\"mail.accountmanager.accounts\", \"account1\");\r\n"
                    "user_pref(\"mail.identity.id1.fullName\", \"J\xC3\xBCrgen \xFF\");\r\n" +
                        kOrder312 + "\r\n"}),
    PrintCaseName);

// With no accounts the order line is kept with an empty value; it is neither removed nor left with
// account1.
TEST(SaveContent, AnOrderLineWithoutAccountLinesGivesTheEmptyOrder) {
  TempFolder folder;
  const std::string prefs = folder.File("prefs.js");
  WriteBytes(prefs, "user_pref(\"mail.accountmanager.accounts\", \"account1\");\n");

  SavePreferences(prefs, {}, FrozenClock(kMarchFifth));

  EXPECT_EQ(ReadBytes(prefs), "user_pref(\"mail.accountmanager.accounts\", \"\");\r\n");
}

// Each backup holds the file as the Save before it left it. The first is the original with LF
// breaks, the second has the order 2, 1, 3 and the third 3, 2, 1, both with CR LF. The last order,
// 1, 2, 3, stands only in prefs.js itself.
TEST(SaveContent, SavesInOneSecondEachGetTheirOwnBackup) {
  TempFolder folder;
  const std::string prefs = folder.File("prefs.js");
  const std::string original =
      kAccountLines +
      "user_pref(\"mail.accountmanager.accounts\", \"account1,account2,account3\");\n";
  WriteBytes(prefs, original);
  // One clock for the three Saves gives them the same time stamp, which forces the name clash.
  const FrozenClock clock(kMarchFifth);

  const std::string first = SavePreferences(prefs, {"2", "1", "3"}, clock);
  const std::string second = SavePreferences(prefs, {"3", "2", "1"}, clock);
  const std::string third = SavePreferences(prefs, {"1", "2", "3"}, clock);

  // The time stamp is shared and the counter goes before ".backup". It starts at 2, since the
  // first backup carries no number.
  const std::string stem = prefs + ".2024-03-05_14-07-09";
  EXPECT_EQ(first, stem + ".backup");
  EXPECT_EQ(second, stem + ".2.backup");
  EXPECT_EQ(third, stem + ".3.backup");
  EXPECT_EQ(ReadBytes(first), original);
  EXPECT_EQ(ReadBytes(second),
            kAccountLinesCrLf +
                "user_pref(\"mail.accountmanager.accounts\", \"account2,account1,account3\");\r\n");
  EXPECT_EQ(ReadBytes(third),
            kAccountLinesCrLf +
                "user_pref(\"mail.accountmanager.accounts\", \"account3,account2,account1\");\r\n");
  // Three backups and prefs.js, so no backup was overwritten and nothing else stayed behind.
  EXPECT_EQ(folder.Names().size(), 4U);
}

// The permission bits off POSIX's write bits, the read-only attribute on Windows:
// refused before the backup, whoever runs the program (root or Wine as root
// would be let through by the system). SaveFaults checks the same for another
// user on POSIX only; this case is the one the Windows build runs.
TEST(SaveContent, AReadOnlyFileIsRefusedBeforeTheBackup) {
  TempFolder folder;
  const std::string prefs = folder.File("prefs.js");
  WriteBytes(prefs, kAccountLines);
  namespace fs = std::filesystem;
  fs::permissions(prefs, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                  fs::perm_options::remove);

  // A try block instead of EXPECT_THROW, because the message is compared too. ADD_FAILURE is
  // reached only if the Save returns without throwing.
  try {
    SavePreferences(prefs, {"3", "2", "1"}, FrozenClock(kMarchFifth));
    ADD_FAILURE() << "saved";
  } catch (const SaveRefused& refused) {
    EXPECT_EQ(std::string(refused.what()),
              "Cannot save file \"" + prefs + "\": it is read-only. The file was not changed.");
  }
  // Makes the file writable again so that it can be deleted afterwards; Windows by default refuses
  // to delete a file with the read-only attribute.
  fs::permissions(prefs, fs::perms::owner_write, fs::perm_options::add);
  EXPECT_EQ(ReadBytes(prefs), kAccountLines);
  EXPECT_EQ(folder.Names(), std::vector<std::string>{"prefs.js"});
}

TEST(SaveContent, OrderLineIsPrefixOrderTextSuffix) {
  const std::string line = AccountOrderLine("account3,account1,account2");
  EXPECT_EQ(line, kOrder312);
  // With an empty order only the fixed parts remain: 43 characters up to and including the quote
  // that opens the value, and 3 for the closing quote, parenthesis and semicolon, 46 in all.
  EXPECT_EQ(AccountOrderLine("").size(), 43U + 3U);
  EXPECT_EQ(BuildAccountOrderText({"3", "1", "2"}), "account3,account1,account2");
  // No accounts give an empty text, without a prefix or a comma.
  EXPECT_EQ(BuildAccountOrderText({}), "");
}

}  // namespace
}  // namespace quenmarch::test
