/*
 * Runs the command-line program's check, default and list on small preference files and compares
 * its exit status, its output and, where it matters, the files left on disk. The fixture puts a
 * sample with several faults in a temporary folder; tests that need other contents write over it
 * before they start the program. Expected texts are spelled out whole, so a change of wording, row
 * order or line ends shows up here. In these cases 0 means a finished job or nothing to report, 2
 * a refused account and 4 that check found something.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/cli/cli_scripting_fixture.h"
#include "tests/cli/run_program.h"
#include "tests/support/temp_folder.h"

namespace quenmarch::test {
namespace {

// 1 imap, 2 Local Folders, 3 pop3 (left out of the order), 4 on account1's server.
const std::string kPrefs =
    "// Mozilla User Preferences\n"
    "user_pref(\"mail.account.account1.server\", \"server1\");\n"
    "user_pref(\"mail.account.account2.server\", \"server2\");\n"
    "user_pref(\"mail.account.account3.server\", \"server3\");\n"
    "user_pref(\"mail.account.account4.server\", \"server1\");\n"
    "user_pref(\"mail.accountmanager.accounts\", \"account2,account1,account4,account9\");\n"
    "user_pref(\"mail.accountmanager.defaultaccount\", \"account2\");\n"
    "user_pref(\"mail.server.server1.type\", \"imap\");\n"
    "user_pref(\"mail.server.server2.type\", \"none\");\n"
    "user_pref(\"mail.server.server3.type\", \"pop3\");\n";

class CliDefault : public ::testing::Test {
 protected:
  // Members are constructed before this body runs, so folder_ is there when Prefs() asks it for a
  // path.
  CliDefault() { WriteBytes(Prefs(), kPrefs); }
  std::string Prefs() const { return folder_.File("prefs.js"); }
  TempFolder folder_;
};

// The order is account2, account1, account4, account9. Account3 has a server line but is not in
// it, account4 comes after account1 with the same server1, account9 has no server line, and
// account2 is the default although server2 has type none. The rows are expected as 3, 4, 9, 2,
// which is not number order.
TEST_F(CliDefault, CheckPrintsEveryFindingAndExitsFour) {
  const ProgramResult result = RunQuenmarchCli({"check", Prefs()});
  EXPECT_EQ(result.exitCode, 4);
  EXPECT_EQ(result.out,
            "3\tnot-in-order\tThunderbird does not show this account now; saving adds it to the "
            "account order.\n"
            "4\tshared-server\taccount4 uses server1, which account1 already uses; Thunderbird "
            "skips it.\n"
            "9\tno-server\tThe account order names \"account9\", which has no "
            "mail.account.account9.server line; Thunderbird skips it.\n"
            "2\tbad-default\tThe default account account2 has server type \"none\", which cannot "
            "be the default; Thunderbird uses account1 instead.\n");
  EXPECT_EQ(result.err, "");
  // Findings are only reported: the file must stay as it was, byte for byte.
  EXPECT_EQ(ReadBytes(Prefs()), kPrefs);
}

// The file has no defaultaccount line, and that alone is not a finding.
TEST_F(CliDefault, CheckOfACleanFileIsSilent) {
  WriteBytes(Prefs(),
             "user_pref(\"mail.account.account1.server\", \"server1\");\n"
             "user_pref(\"mail.accountmanager.accounts\", \"account1\");\n"
             "user_pref(\"mail.server.server1.type\", \"imap\");\n");
  const ProgramResult result = RunQuenmarchCli({"check", Prefs()});
  EXPECT_EQ(result.exitCode, 0);
  EXPECT_EQ(result.out, "");
  EXPECT_EQ(result.err, "");
}

TEST_F(CliDefault, DefaultSavesTheLineAndTheOrderWithABackup) {
  const ProgramResult result = RunQuenmarchCli({"default", Prefs(), "3"});
  EXPECT_EQ(result.exitCode, 0) << result.err;
  EXPECT_EQ(result.err, "");
  // Standard output is the backup's path and a line end. rfind from position 0 is a starts-with
  // test, and stopping here on other output keeps size() - 1 below from wrapping on an empty
  // string.
  ASSERT_EQ(result.out.rfind(Prefs() + ".", 0), 0U) << result.out;
  EXPECT_EQ(ReadBytes(result.out.substr(0, result.out.size() - 1)), kPrefs);
  // Saving does more than change the default: account9, which has no server line, leaves the
  // order, account3 is added at its end, and the LF line ends become CR LF. Account4 stays in the
  // order although its server is shared.
  EXPECT_EQ(ReadBytes(Prefs()),
            "// Mozilla User Preferences\r\n"
            "user_pref(\"mail.account.account1.server\", \"server1\");\r\n"
            "user_pref(\"mail.account.account2.server\", \"server2\");\r\n"
            "user_pref(\"mail.account.account3.server\", \"server3\");\r\n"
            "user_pref(\"mail.account.account4.server\", \"server1\");\r\n"
            "user_pref(\"mail.accountmanager.accounts\", "
            "\"account2,account1,account4,account3\");\r\n"
            "user_pref(\"mail.accountmanager.defaultaccount\", \"account3\");\r\n"
            "user_pref(\"mail.server.server1.type\", \"imap\");\r\n"
            "user_pref(\"mail.server.server2.type\", \"none\");\r\n"
            "user_pref(\"mail.server.server3.type\", \"pop3\");\r\n");
}

TEST_F(CliDefault, AnAccountThatCannotBeTheDefaultIsRefusedSayingWhy) {
  struct Case {
    const char* number;
    std::string err;
  };
  const std::vector<Case> cases = {
      {"2",
       "Account \"2\" cannot be the default: its server type is \"none\", and Thunderbird "
       "makes only a mail account the default, not Local Folders, news, feeds or chat."},
      {"4",
       "Account \"4\" cannot be the default: account4 uses server1, which account1 already "
       "uses; Thunderbird skips it."},
      {"9", "Account \"9\" is not in \"" + Prefs() + "\"."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.number);
    const ProgramResult result = RunQuenmarchCli({"default", Prefs(), c.number});
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err, "quenmarch-cli: " + c.err + "\n");
  }
  // Checked after all three refusals: the file is unchanged and no backup or temporary file was
  // left beside it.
  EXPECT_EQ(ReadBytes(Prefs()), kPrefs);
  EXPECT_EQ(folder_.Names(), std::vector<std::string>{"prefs.js"});
}

// What Thunderbird takes from user.js is reported with no account number, the
// value decoded as Thunderbird decodes it.
TEST_F(CliDefault, CheckReportsAUserJsThatSetsTheOrderOrTheDefault) {
  const std::string clean =
      "user_pref(\"mail.account.account1.server\", \"server1\");\n"
      "user_pref(\"mail.accountmanager.accounts\", \"account1\");\n"
      "user_pref(\"mail.server.server1.type\", \"imap\");\n";
  WriteBytes(Prefs(), clean);
  const std::string userJs = folder_.File("user.js");
  // Needs user.js read as script, not line by line: a byte order mark, single quotes, two calls on
  // one line and a call broken across lines. The escape \x61 takes exactly two hex digits and
  // gives "a", so the second name is account2; the c after it is a hex digit too but belongs to
  // the text.
  WriteBytes(userJs,
             "\xEF\xBB\xBFuser_pref('mail.accountmanager.accounts', 'account1,\\x61ccount2');"
             " user_pref(\"mail.accountmanager.defaultaccount\",\n\"account1\");\n");

  const ProgramResult check = RunQuenmarchCli({"check", Prefs()});
  EXPECT_EQ(check.exitCode, 4);
  const std::string applied =
      "\": Thunderbird applies it at its next start, over the value in the preferences file.";
  const std::string orderText = "The file \"" + userJs +
                                "\" sets mail.accountmanager.accounts to \"account1,account2" +
                                applied;
  const std::string defaultText =
      "The file \"" + userJs + "\" sets mail.accountmanager.defaultaccount to \"account1" + applied;
  // A Windows path's backslashes are doubled in the TAB-separated output.
  const auto field = [](const std::string& text) {
    std::string escaped;
    for (const char c : text) escaped += c == '\\' ? std::string("\\\\") : std::string(1, c);
    return escaped;
  };
  EXPECT_EQ(check.out,
            "\tuser-js\t" + field(orderText) + "\n\tuser-js\t" + field(defaultText) + "\n");
  EXPECT_EQ(check.err, "");
  // JSON carries the exact values, and the pref and its value on their own.
  const ProgramResult json = RunQuenmarchCli({"check", "--json", Prefs()});
  EXPECT_EQ(json.exitCode, 4);
  EXPECT_EQ(json.out, "{\"version\":1,\"file\":" + JsonString(Prefs()) +
                          ",\"findings\":[{\"account\":\"\",\"code\":\"user-js\",\"text\":" +
                          JsonString(orderText) + ",\"userJs\":" + JsonString(userJs) +
                          ",\"pref\":\"mail.accountmanager.accounts\",\"value\":\"account1,"
                          "account2\"},{\"account\":\"\",\"code\":\"user-js\",\"text\":" +
                          JsonString(defaultText) + ",\"userJs\":" + JsonString(userJs) +
                          ",\"pref\":\"mail.accountmanager.defaultaccount\",\"value\":"
                          "\"account1\"}]}\n");

  // list shows the file's order, and says which one Thunderbird will show.
  const ProgramResult list = RunQuenmarchCli({"list", Prefs()});
  EXPECT_EQ(list.exitCode, 0);
  // account1 has no name, hostname or identities line, so two fields are empty and the last holds
  // the text for a missing identity.
  EXPECT_EQ(list.out, "1\t\t\tGAI3: Could not find identity link!\n");
  EXPECT_EQ(list.err, "quenmarch-cli: warning: " + orderText + "\n");

  // The same kind of call inside a comment sets nothing, so check and list both fall silent again.
  WriteBytes(userJs, "/* user_pref(\"mail.accountmanager.accounts\", \"account2\"); */\n");
  EXPECT_EQ(RunQuenmarchCli({"check", Prefs()}).exitCode, 0);
  EXPECT_EQ(RunQuenmarchCli({"list", Prefs()}).err, "");
}

}  // namespace
}  // namespace quenmarch::test
