// What configuration management needs: accounts named the same on every
// machine, runs that change nothing writing nothing, a dry run, JSON, and exit
// statuses that tell a retry from a failure.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/cli/cli_scripting_fixture.h"
#include "tests/cli/fixture_path.h"
#include "tests/cli/run_program.h"
#include "tests/support/temp_folder.h"

namespace quenmarch::test {
namespace {

// Names a case in a failure's trace. The brackets show where each word ends, so "Work " with its
// trailing space can be told from "Work".
std::string Joined(const std::vector<std::string>& args) {
  std::string joined;
  for (const auto& arg : args) joined += " [" + arg + "]";
  return joined;
}

// Runs each command twice on the same file: the first run must save and make one backup, the
// second must find the result in place and leave the folder alone.
TEST_F(CliScripting, AChangeIsMadeOnceAndThenReportedUnchanged) {
  struct Case {
    std::vector<std::string> args;  // PREFS follows the first word
    std::string order;
    std::string defaultAccount;
  };
  // Named accounts come first and the rest keep their order, so "3,1" on 1,2,3 gives 3,1,2.
  // Account keys, host names and server names match whatever their case. Each case states both
  // prefs, because order must leave the default alone and default must leave the order alone.
  const std::vector<Case> cases = {
      {{"order", "3,1"}, "account3,account1,account2", "account1"},
      {{"order", "account3,ACCOUNT1"}, "account3,account1,account2", "account1"},
      {{"order", "--by", "host", "POP.example.org,local folders"},
       "account3,account2,account1",
       "account1"},
      {{"order", "--by", "name", "home"}, "account3,account1,account2", "account1"},
      {{"default", "3"}, "account1,account2,account3", "account3"},
      {{"default", "account3"}, "account1,account2,account3", "account3"},
      {{"default", "--by", "name", "HOME"}, "account1,account2,account3", "account3"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(Joined(c.args));
    WriteBytes(Prefs(), kScriptPrefs);
    std::vector<std::string> args = c.args;
    // Right after the command word, so {"order", "3,1"} becomes order PREFS 3,1 and the options
    // come after the file.
    args.insert(args.begin() + 1, Prefs());

    const ProgramResult first = RunQuenmarchCli(args);
    EXPECT_EQ(first.exitCode, 0) << first.err;
    EXPECT_EQ(first.err, "");
    const std::vector<std::string> names = folder_.Names();
    // prefs.js and one backup. It is an ASSERT because names[1] is read next, and the names are in
    // sorted order, which puts the backup second.
    ASSERT_EQ(names.size(), 2u);
    EXPECT_EQ(first.out, folder_.File(names[1]) + "\n");
    const std::string saved = ReadBytes(Prefs());
    // The line is matched from its start to its CRLF. The input has plain line feeds, so this also
    // shows that a save writes CRLF.
    EXPECT_NE(saved.find("user_pref(\"mail.accountmanager.accounts\", \"" + c.order + "\");\r\n"),
              std::string::npos)
        << saved;
    EXPECT_NE(saved.find("user_pref(\"mail.accountmanager.defaultaccount\", \"" + c.defaultAccount +
                         "\");\r\n"),
              std::string::npos)
        << saved;

    const ProgramResult second = RunQuenmarchCli(args);
    EXPECT_EQ(second.exitCode, 0);
    EXPECT_EQ(second.out, "");
    EXPECT_EQ(second.err, "quenmarch-cli: unchanged: nothing to write to \"" + Prefs() + "\"\n");
    // The same names as after the first run: an unchanged result makes no second backup.
    ExpectUntouched(names, saved);
    // Without this the next case would find three files and fail its count.
    std::filesystem::remove(folder_.File(names[1]));
  }
}

TEST_F(CliScripting, EachNameMustMatchExactlyOneAccount) {
  // Account 4's host differs from account 1's only in case, so one name fits both. The accounts
  // pref is set a second time, with account 4 in it, further down than the first.
  const std::string twoOnOneHost =
      kScriptPrefs +
      "user_pref(\"mail.account.account4.server\", \"server4\");\n"
      "user_pref(\"mail.accountmanager.accounts\", \"account1,account2,account3,account4\");\n"
      "user_pref(\"mail.server.server4.hostname\", \"IMAP.example.org\");\n"
      "user_pref(\"mail.server.server4.type\", \"imap\");\n";
  struct Case {
    std::string prefs;
    std::vector<std::string> args;
    std::string err;
  };
  // Matching ignores case but not spaces, so "Work " finds nothing. Repeats are looked for after
  // names are turned into accounts: "home" and "HOME" are different words, but both are account 3.
  const std::vector<Case> cases = {
      {kScriptPrefs,
       {"order", "--by", "host", "nowhere.example.org"},
       "No account in \"" + Prefs() +
           "\" has the host name \"nowhere.example.org\". The host names are: "
           "\"imap.example.org\" (account1), \"Local Folders\" (account2), \"pop.example.org\" "
           "(account3)."},
      {twoOnOneHost,
       {"order", "--by", "host", "imap.example.org"},
       "The host name \"imap.example.org\" matches 2 accounts in \"" + Prefs() +
           "\": \"imap.example.org\" (account1), \"IMAP.example.org\" (account4). Name them by "
           "number."},
      {kScriptPrefs,
       {"default", "--by", "name", "Work "},
       "No account in \"" + Prefs() +
           "\" has the server name \"Work \". The server names are: \"Work\" (account1), "
           "\"Local Folders\" (account2), \"Home\" (account3)."},
      {kScriptPrefs,
       {"order", "--by", "name", "home,HOME"},
       "Account \"3\" is named more than once."},
      {kScriptPrefs,
       {"default", "--by", "name", "Local Folders"},
       "Account \"2\" cannot be the default: its server type is \"none\", and Thunderbird makes "
       "only a mail account the default, not Local Folders, news, feeds or chat."},
      {kScriptPrefs,
       {"order", "--by", "colour", "red"},
       "--by takes number, host or name, not \"colour\"."},
      {kScriptPrefs,
       {"default", "account9"},
       "Account \"account9\" is not in \"" + Prefs() + "\"."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(Joined(c.args));
    WriteBytes(Prefs(), c.prefs);
    std::vector<std::string> args = c.args;
    // In front of the last word, so that --by keeps its value: order --by host PREFS NAME. With
    // only two words the file lands right after the command.
    args.insert(args.end() - 1, Prefs());
    const ProgramResult result = RunQuenmarchCli(args);
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err, "quenmarch-cli: " + c.err + "\n");
    // Compared with the case's own text, since one case starts from a longer file.
    ExpectUntouched({"prefs.js"}, c.prefs);
  }
}

TEST_F(CliScripting, ADryRunChecksAndPrintsTheLinesThatWouldChange) {
  const std::string backup = folder_.File("prefs.js.2024-01-02_03-04-05.backup");
  // Ends in CRLF while prefs.js has plain line feeds. The diff for restore still shows this line
  // as unchanged, so line ends alone do not count as a difference.
  WriteBytes(backup, "user_pref(\"mail.account.account1.server\", \"server1\");\r\n");
  const std::vector<std::string> names = {"prefs.js", "prefs.js.2024-01-02_03-04-05.backup"};
  // Both headers name the same file, as the change would be made in place.
  const std::string head = "--- " + Prefs() + "\n+++ " + Prefs() + "\n";
  struct Case {
    std::vector<std::string> args;
    std::string out;
  };
  const std::vector<Case> cases = {
      {{"order", "--dry-run", Prefs(), "3"},
       head + "@@ -1,7 +1,7 @@\n"
              " user_pref(\"mail.account.account1.server\", \"server1\");\n"
              " user_pref(\"mail.account.account2.server\", \"server2\");\n"
              " user_pref(\"mail.account.account3.server\", \"server3\");\n"
              "-user_pref(\"mail.accountmanager.accounts\", \"account1,account2,account3\");\n"
              "+user_pref(\"mail.accountmanager.accounts\", \"account3,account1,account2\");\n"
              " user_pref(\"mail.accountmanager.defaultaccount\", \"account1\");\n"
              " user_pref(\"mail.server.server1.hostname\", \"imap.example.org\");\n"
              " user_pref(\"mail.server.server1.name\", \"Work\");\n"},
      {{"default", Prefs(), "--dry-run", "--by", "host", "pop.example.org"},
       head + "@@ -2,7 +2,7 @@\n"
              " user_pref(\"mail.account.account2.server\", \"server2\");\n"
              " user_pref(\"mail.account.account3.server\", \"server3\");\n"
              " user_pref(\"mail.accountmanager.accounts\", \"account1,account2,account3\");\n"
              "-user_pref(\"mail.accountmanager.defaultaccount\", \"account1\");\n"
              "+user_pref(\"mail.accountmanager.defaultaccount\", \"account3\");\n"
              " user_pref(\"mail.server.server1.hostname\", \"imap.example.org\");\n"
              " user_pref(\"mail.server.server1.name\", \"Work\");\n"
              " user_pref(\"mail.server.server1.type\", \"imap\");\n"},
      {{"restore", "--dry-run", Prefs(), "prefs.js.2024-01-02_03-04-05.backup"},
       head + "@@ -1,14 +1 @@\n"
              " user_pref(\"mail.account.account1.server\", \"server1\");\n"
              "-user_pref(\"mail.account.account2.server\", \"server2\");\n"
              "-user_pref(\"mail.account.account3.server\", \"server3\");\n"
              "-user_pref(\"mail.accountmanager.accounts\", \"account1,account2,account3\");\n"
              "-user_pref(\"mail.accountmanager.defaultaccount\", \"account1\");\n"
              "-user_pref(\"mail.server.server1.hostname\", \"imap.example.org\");\n"
              "-user_pref(\"mail.server.server1.name\", \"Work\");\n"
              "-user_pref(\"mail.server.server1.type\", \"imap\");\n"
              "-user_pref(\"mail.server.server2.hostname\", \"Local Folders\");\n"
              "-user_pref(\"mail.server.server2.name\", \"Local Folders\");\n"
              "-user_pref(\"mail.server.server2.type\", \"none\");\n"
              "-user_pref(\"mail.server.server3.hostname\", \"pop.example.org\");\n"
              "-user_pref(\"mail.server.server3.name\", \"Home\");\n"
              "-user_pref(\"mail.server.server3.type\", \"pop3\");\n"},
  };
  // The file is not put back between cases: a dry run that wrote anything would fail here and in
  // the cases after it.
  for (const auto& c : cases) {
    SCOPED_TRACE(Joined(c.args));
    const ProgramResult result = RunQuenmarchCli(c.args);
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(result.out, c.out);
    EXPECT_EQ(result.err, "");
    ExpectUntouched(names);
  }

  // Nothing to change: no diff, and unchanged as without --dry-run.
  const ProgramResult same = RunQuenmarchCli({"order", "--dry-run", Prefs(), "1"});
  EXPECT_EQ(same.exitCode, 0);
  EXPECT_EQ(same.out, "");
  EXPECT_EQ(same.err, "quenmarch-cli: unchanged: nothing to write to \"" + Prefs() + "\"\n");
  // The refusals of a save still run.
  const ProgramResult refused = RunQuenmarchCli({"restore", "--dry-run", Prefs(), "prefs.js"});
  EXPECT_EQ(refused.exitCode, 1);
  EXPECT_EQ(refused.out, "");
  EXPECT_NE(refused.err.find("it is not a backup of that file"), std::string::npos);
  ExpectUntouched(names);
}

TEST_F(CliScripting, JsonGivesTheExactValuesInOneVersionedObject) {
  // Escaped once here, because a path may hold backslashes that JSON writes doubled.
  const std::string file = JsonString(Prefs());
  // The test file sets no identities, so all three accounts carry this text in their place.
  const std::string kNoIdentities = "GAI3: Could not find identity link!";
  WriteBytes(folder_.File("prefs.js.2024-01-02_03-04-05.backup"), kScriptPrefs);
  // Has the same time stamp as the first backup. A name without a number counts as 1, so this one,
  // number 2, is the newer and is listed first.
  WriteBytes(folder_.File("prefs.js.2024-01-02_03-04-05.2.backup"), "");
  struct Case {
    std::vector<std::string> args;
    int exitCode;
    std::string out;
  };
  // The order of the cases matters: the last one deletes a backup that the one before it lists.
  // Keeping one leaves number 2 and removes the backup without a number. An empty backup is still
  // listed, with size 0 and no accounts.
  const std::vector<Case> cases = {
      {{"list", "--json", Prefs()},
       0,
       "{\"version\":1,\"file\":" + file +
           ",\"accounts\":[{\"number\":\"1\",\"serverName\":\"Work\",\"hostName\":\"imap."
           "example.org\",\"identities\":\"" +
           kNoIdentities +
           "\"},{\"number\":\"2\",\"serverName\":\"Local Folders\",\"hostName\":\"Local "
           "Folders\",\"identities\":\"" +
           kNoIdentities +
           "\"},{\"number\":\"3\",\"serverName\":\"Home\",\"hostName\":\"pop.example.org\","
           "\"identities\":\"" +
           kNoIdentities + "\"}]}\n"},
      {{"check", Prefs(), "--json"}, 0, "{\"version\":1,\"file\":" + file + ",\"findings\":[]}\n"},
      {{"backups", "--json", Prefs()},
       0,
       "{\"version\":1,\"file\":" + file +
           ",\"backups\":[{\"name\":\"prefs.js.2024-01-02_03-04-05.2.backup\",\"path\":" +
           JsonString(folder_.File("prefs.js.2024-01-02_03-04-05.2.backup")) +
           ",\"timeStamp\":\"2024-01-02_03-04-05\",\"number\":2,\"size\":0,\"accounts\":[]},"
           "{\"name\":\"prefs.js.2024-01-02_03-04-05.backup\",\"path\":" +
           JsonString(folder_.File("prefs.js.2024-01-02_03-04-05.backup")) +
           ",\"timeStamp\":\"2024-01-02_03-04-05\",\"number\":1,\"size\":" +
           std::to_string(kScriptPrefs.size()) + ",\"accounts\":[\"1\",\"2\",\"3\"]}]}\n"},
      {{"backups", "--json", "--prune", "1", Prefs()},
       0,
       "{\"version\":1,\"file\":" + file + ",\"removed\":[" +
           JsonString(folder_.File("prefs.js.2024-01-02_03-04-05.backup")) + "]}\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(Joined(c.args));
    const ProgramResult result = RunQuenmarchCli(c.args);
    EXPECT_EQ(result.exitCode, c.exitCode);
    EXPECT_EQ(result.out, c.out);
    EXPECT_EQ(result.err, "");
  }

  // A finding, and a byte that is not UTF-8, which JSON cannot carry as it is.
  WriteBytes(Prefs(),
             "user_pref(\"mail.account.account1.server\", \"server1\");\n"
             "user_pref(\"mail.server.server1.name\", \"W\xE4rk\");\n"
             "user_pref(\"mail.server.server1.type\", \"imap\");\n");
  const ProgramResult check = RunQuenmarchCli({"check", "--json", Prefs()});
  // The account is missing from the order, which is a finding and not an error, so the JSON goes
  // to the output as usual with status 4.
  EXPECT_EQ(check.exitCode, 4);
  EXPECT_EQ(check.out, "{\"version\":1,\"file\":" + file +
                           ",\"findings\":[{\"account\":\"1\",\"code\":\"not-in-order\","
                           "\"text\":\"Thunderbird does not show this account now; saving adds "
                           "it to the account order.\"}]}\n");
  const ProgramResult list = RunQuenmarchCli({"list", "--json", Prefs()});
  // The byte E4 alone is not valid UTF-8. It is replaced by U+FFFD, whose three bytes are EF BF
  // BD, and the letters around it stay.
  EXPECT_NE(list.out.find("\"serverName\":\"W\xEF\xBF\xBDrk\""), std::string::npos) << list.out;
}

TEST_F(CliScripting, EveryExitStatusAndItsJsonError) {
  struct Case {
    std::vector<std::string> args;
    int exitCode;
    std::string code;  // the JSON error's code; empty when the run ends well
  };
  // Status 5 needs a process that holds the profile, so it is tested with the profile guard. Two
  // cases use fixture files directly, which works because one is refused and the other only read.
  // The order "1" is already in place, so that run succeeds without writing.
  const std::vector<Case> cases = {
      {{"list", Prefs()}, 0, ""},
      {{"check", Prefs()}, 0, ""},
      {{"order", Prefs(), "1"}, 0, ""},
      {{"list", folder_.File("missing.js")}, 1, "file"},
      {{"order", FixturePath("nul-byte.prefs.js"), "1"}, 1, "refused"},
      {{"restore", Prefs(), "prefs.js"}, 1, "refused"},
      {{"order", Prefs(), "9"}, 2, "usage"},
      {{"order", Prefs()}, 2, "usage"},
      {{"list", "--bogus", Prefs()}, 2, "usage"},
      {{"rename", Prefs()}, 2, "usage"},
      {{"backups", Prefs(), "--prune", "0"}, 2, "usage"},
      {{"order", "--wait=soon", Prefs(), "1"}, 2, "usage"},
      {{"check", FixturePath("basic.prefs.js")}, 4, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(Joined(c.args));
    // Each command runs once as prose and once as JSON, and both must end with the same status.
    const ProgramResult prose = RunQuenmarchCli(c.args);
    EXPECT_EQ(prose.exitCode, c.exitCode);
    std::vector<std::string> args = c.args;
    // Put last, after the file and the other words, where options are accepted too.
    args.push_back("--json");
    const ProgramResult json = RunQuenmarchCli(args);
    EXPECT_EQ(json.exitCode, c.exitCode);
    // Also covers status 4: findings are a result, so there is no error object to look for.
    if (c.code.empty()) {
      EXPECT_EQ(json.err.find("\"error\""), std::string::npos) << json.err;
      continue;
    }
    EXPECT_NE(prose.err, "");
    const std::string start = "{\"version\":1,\"error\":{\"status\":" + std::to_string(c.exitCode) +
                              ",\"code\":\"" + c.code + "\",\"message\":\"";
    // The message may differ, so only the object's start and end are compared.
    EXPECT_EQ(json.err.rfind(start, 0), 0u) << json.err;
    // The first line feed is the last character, so the error is a single line that a script can
    // read whole.
    EXPECT_EQ(json.err.find('\n'), json.err.size() - 1) << json.err;
    EXPECT_EQ(json.err.substr(json.err.size() - 4), "\"}}\n") << json.err;
  }
  EXPECT_EQ(ReadBytes(Prefs()), kScriptPrefs);
}

TEST_F(CliScripting, PruneKeepsTheNewestBackupsAndPrintsWhatItRemoved) {
  // Each backup holds its own stamp as its text. Prune goes by the names, so the contents need not
  // be prefs.
  for (const char* stamp : {"2024-01-01_00-00-00", "2024-01-02_00-00-00", "2024-01-03_00-00-00"}) {
    WriteBytes(folder_.File(std::string("prefs.js.") + stamp + ".backup"), stamp);
  }
  // Has no time stamp, so it neither counts as the one backup to keep nor gets removed.
  WriteBytes(folder_.File("prefs.js.backup"), "not a backup name");
  const ProgramResult result = RunQuenmarchCli({"backups", Prefs(), "--prune", "1"});
  EXPECT_EQ(result.exitCode, 0) << result.err;
  // The removed files are printed newest first, one path to a line.
  EXPECT_EQ(result.out, folder_.File("prefs.js.2024-01-02_00-00-00.backup") + "\n" +
                            folder_.File("prefs.js.2024-01-01_00-00-00.backup") + "\n");
  EXPECT_EQ(result.err, "");
  ExpectUntouched({"prefs.js", "prefs.js.2024-01-03_00-00-00.backup", "prefs.js.backup"});
  // Only the newest is left, so there is nothing to remove, and that is a success with no output.
  const ProgramResult again = RunQuenmarchCli({"backups", Prefs(), "--prune", "1"});
  EXPECT_EQ(again.exitCode, 0);
  EXPECT_EQ(again.out, "");
}

}  // namespace
}  // namespace quenmarch::test
