/*
 * Runs the command-line program against a made-up Thunderbird home and checks how it lists
 * profiles, picks one through --profile, and reports those it cannot find or read. The fixture
 * builds the home and points an environment variable at it, so the program finds these profiles
 * and not the user's own. Tests then add what they need, such as a lock, a user.js or a different
 * prefs.js, before each run. Exit statuses separate the outcomes: 1 for a file that cannot be
 * opened, 2 for a bad command line, 4 for findings and 5 for a held profile.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <iterator>
#include <string>
#include <vector>

#include "profiles/profile_places.h"
#include "tests/cli/fixture_path.h"
#include "tests/cli/run_program.h"
#include "tests/support/other_process.h"
#include "tests/support/scoped_environment.h"
#include "tests/support/temp_folder.h"

namespace quenmarch::test {
namespace {

// A fake Thunderbird home named by the program's variable: "work" (the install's
// default, a copy of the basic fixture), "home" and "Home" (no prefs.js).
class CliProfiles : public ::testing::Test {
 protected:
  CliProfiles() : variable_(kThunderbirdHomeVariable, home_.path().string()) {
    // "home" carries Default=1, but the install section names w.work, and that is the one the
    // tests expect as the default. The sections are mixed and end in CRLF, so the reader cannot
    // count on their order or on plain line feeds.
    WriteBytes(home_.File("profiles.ini"),
               "[Profile0]\r\nName=home\r\nIsRelative=1\r\nPath=h.default\r\nDefault=1\r\n"
               "[InstallFDC34C9F024745EB]\r\nDefault=w.work\r\n"
               "[Profile1]\r\nName=work\r\nIsRelative=1\r\nPath=w.work\r\n"
               "[Profile2]\r\nName=Home\r\nIsRelative=1\r\nPath=h2\r\n"
               "[General]\r\nVersion=2\r\n");
    for (const char* folder : {"h.default", "w.work", "h2"}) {
      std::filesystem::create_directory(home_.File(folder));
    }
    // The folder has to exist by now. It is the only profile given a prefs.js, which the tests of
    // unreadable profiles rely on.
    WriteBytes(WorkPrefs(), ReadBytes(FixturePath("basic.prefs.js")));
  }

  std::string Folder(const std::string& name) const { return home_.File(name); }
  // A folder as the TAB-separated output writes it: a Windows path's
  // backslashes doubled.
  std::string FolderField(const std::string& name) const {
    std::string field;
    // For example C:\a becomes C:\\a; a path without backslashes comes out as it went in.
    for (const char c : Folder(name)) field += c == '\\' ? std::string("\\\\") : std::string(1, c);
    return field;
  }
  std::string WorkPrefs() const { return home_.File("w.work/prefs.js"); }

  // Declared before variable_, because members are built in this order and variable_ takes its
  // value from this folder's path.
  TempFolder home_;
  ScopedEnvironment variable_;
};

TEST_F(CliProfiles, PrintsEveryProfileWithItsFolderAndState) {
  // Only h2 is locked, so just the line for "Home" may say "running".
  const OtherProcess thunderbird(Folder("h2/.parentlock"));
  ASSERT_TRUE(thunderbird.ready());
  const ProgramResult result = RunQuenmarchCli({"profiles"});
  EXPECT_EQ(result.exitCode, 0);
  // Four fields: name, folder, "default" and "running". An empty field keeps its TAB, so the
  // columns stay in place, and the profiles come in the order of profiles.ini.
  EXPECT_EQ(result.out, "home\t" + FolderField("h.default") + "\t\t\n" +  //
                            "work\t" + FolderField("w.work") + "\tdefault\t\n" + "Home\t" +
                            FolderField("h2") + "\t\trunning\n");
  EXPECT_EQ(result.err, "");
}

TEST_F(CliProfiles, ATabOrLineBreakInANameIsEscaped) {
  // The name holds a real TAB and ends in a backslash, the two characters that could be mistaken
  // for a separator or an escape.
  WriteBytes(home_.File("profiles.ini"),
             "[Profile0]\nName=tab\there\\\nIsRelative=1\nPath=h.default\n");
  const ProgramResult result = RunQuenmarchCli({"profiles"});
  EXPECT_EQ(result.exitCode, 0);
  // Twelve characters: "tab", the two of \t, "here", two backslashes and the TAB that ends the
  // field. The ASSERT keeps the search below from starting at a wrong place.
  ASSERT_EQ(result.out.substr(0, 12), "tab\\there\\\\\t");
  // The next TAB is the one after the folder. Two TABs and the line feed end the output, so it
  // sits three from the end, and the last two fields are empty.
  EXPECT_EQ(result.out.find('\t', 12), result.out.size() - 3) << result.out;
  EXPECT_EQ(result.err, "");
}

TEST_F(CliProfiles, NoProfilesPrintNothing) {
  const TempFolder empty;
  // Takes the place of the fixture's value for this test, so the three profiles above are not
  // seen.
  const ScopedEnvironment variable(kThunderbirdHomeVariable, empty.path().string());
  const ProgramResult result = RunQuenmarchCli({"profiles"});
  // Having no profiles is a valid answer here; only asking for the default one is an error.
  EXPECT_EQ(result.exitCode, 0);
  EXPECT_EQ(result.out, "");
  EXPECT_EQ(result.err, "");
}

TEST_F(CliProfiles, ListTakesAProfileByNameOrTheDefault) {
  const std::string expected = ReadBytes(FixturePath("basic.list"));
  // A bare --profile means the default, which is "work", so all three forms must give the same
  // list.
  for (const auto& args : std::vector<std::vector<std::string>>{
           {"list", "--profile", "work"}, {"list", "--profile"}, {"list", "--profile=work"}}) {
    SCOPED_TRACE(args.back());
    const ProgramResult result = RunQuenmarchCli(args);
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.out, expected);
    EXPECT_EQ(result.err, "");
  }
  // Names compare exactly: "Home" is its own profile, without prefs.js.
  const ProgramResult other = RunQuenmarchCli({"list", "--profile", "Home"});
  // The name was found, so this is a file error (1) and not an unknown profile (2).
  EXPECT_EQ(other.exitCode, 1);
  EXPECT_EQ(other.err, "quenmarch-cli: Cannot open file \"" + Folder("h2/prefs.js") +
                           "\". No such file or directory.\n");
}

TEST_F(CliProfiles, OrderSavesTheChosenProfile) {
  // --profile may stand before or after NUMBERS. In the last form "4,1" is not taken as a name,
  // because NUMBERS would then be missing.
  for (const auto& args :
       std::vector<std::vector<std::string>>{{"order", "--profile", "work", "4,1"},
                                             {"order", "--profile=work", "4,1"},
                                             {"order", "4,1", "--profile"},
                                             {"order", "--profile", "4,1"}}) {
    SCOPED_TRACE(args[1] + " " + args[2]);
    // Each pass saves, so the next one needs the original file or it would have nothing to change.
    WriteBytes(WorkPrefs(), ReadBytes(FixturePath("basic.prefs.js")));
    const ProgramResult result = RunQuenmarchCli(args);
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(ReadBytes(WorkPrefs()), ReadBytes(FixturePath("basic.reordered.js")));
    // The backup's path is prefs.js's own path with more after a dot; its time stamp differs from
    // run to run, so only the start is compared.
    EXPECT_EQ(result.out.rfind(WorkPrefs() + ".", 0), 0U) << result.out;
  }
}

TEST_F(CliProfiles, AnUnknownProfileOrAnAmbiguousCommandLineIsAUsageError) {
  struct Case {
    std::vector<std::string> args;
    std::string err;  // empty: any message
  };
  // "WORK" differs from "work" in case alone and still fails. A profile together with PREFS is
  // refused even where both lead to the same file.
  const std::vector<Case> cases = {
      {{"list", "--profile", "WORK"},
       "quenmarch-cli: No Thunderbird profile is named \"WORK\". Profiles found: \"home\", "
       "\"work\", \"Home\".\n"},
      {{"order", "--profile", "nobody", "1"}, ""},
      {{"list", WorkPrefs(), "--profile", "work"},
       "quenmarch-cli: Give PREFS or --profile, not both.\n"},
      {{"order", WorkPrefs(), "1", "--profile"}, ""},
      // The word after --profile is NUMBERS when nothing follows it.
      {{"order", "--profile", "work"},
       "quenmarch-cli: Account \"work\" is not in \"" + WorkPrefs() + "\".\n"},
      {{"order", "--profile"}, "quenmarch-cli: NUMBERS is required.\n"},
      {{"list"}, ""},
  };
  const std::string before = ReadBytes(WorkPrefs());
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args.back());
    const ProgramResult result = RunQuenmarchCli(c.args);
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_EQ(result.out, "");
    if (c.err.empty()) {
      EXPECT_NE(result.err, "");
    } else {
      EXPECT_EQ(result.err, c.err);
    }
  }
  EXPECT_EQ(ReadBytes(WorkPrefs()), before);
  // One entry, prefs.js itself: no failed run left a backup.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(Folder("w.work")),
                          std::filesystem::directory_iterator()),
            1);
}

TEST_F(CliProfiles, CheckOfEveryProfileReportsEachOneAndTheUnreadable) {
  // One account, left out of the order.
  WriteBytes(WorkPrefs(),
             "user_pref(\"mail.account.account1.server\", \"server1\");\n"
             "user_pref(\"mail.server.server1.type\", \"imap\");\n");
  const std::string notInOrder =
      "Thunderbird does not show this account now; saving adds it to the account order.";
  const ProgramResult result = RunQuenmarchCli({"profiles", "--check"});
  // Two profiles have no prefs.js. They do not stop the check of "work", whose finding still goes
  // to the output, but their status 1 wins over the 4 for findings.
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_EQ(result.out, "work\t1\tnot-in-order\t" + notInOrder + "\n");
  EXPECT_EQ(result.err, "quenmarch-cli: Cannot open file \"" + Folder("h.default/prefs.js") +
                            "\". No such file or directory.\n" +
                            "quenmarch-cli: Cannot open file \"" + Folder("h2/prefs.js") +
                            "\". No such file or directory.\n");

  // Readable profiles only: exit 4 for the findings, and the same as JSON.
  WriteBytes(Folder("h.default/prefs.js"), "");
  WriteBytes(Folder("h2/prefs.js"), "");
  const ProgramResult json = RunQuenmarchCli({"profiles", "--check", "--json"});
  EXPECT_EQ(json.exitCode, 4);
  EXPECT_EQ(json.out, "{\"version\":1,\"profiles\":[{\"name\":\"home\",\"prefsFile\":\"" +
                          Folder("h.default/prefs.js") +
                          "\",\"findings\":[]},{\"name\":\"work\",\"prefsFile\":\"" + WorkPrefs() +
                          "\",\"findings\":[{\"account\":\"1\",\"code\":\"not-in-order\","
                          "\"text\":\"" +
                          notInOrder + "\"}]},{\"name\":\"Home\",\"prefsFile\":\"" +
                          Folder("h2/prefs.js") + "\",\"findings\":[]}]}\n");
  EXPECT_EQ(json.err, "");

  // A user.js that sets the order is reported as `check` reports it.
  WriteBytes(Folder("h2/user.js"), "user_pref('mail.accountmanager.accounts', 'account1');\n");
  const ProgramResult userJs = RunQuenmarchCli({"profiles", "--check"});
  EXPECT_EQ(userJs.exitCode, 4);
  // The finding belongs to no account, so that field is empty and two TABs follow the name. The
  // leading line feed shows that it starts a line of its own after the one for "work".
  EXPECT_NE(userJs.out.find("\nHome\t\tuser-js\tThe file \""), std::string::npos) << userJs.out;
  const ProgramResult userJsJson = RunQuenmarchCli({"profiles", "--check", "--json"});
  EXPECT_NE(userJsJson.out.find("{\"account\":\"\",\"code\":\"user-js\","), std::string::npos)
      << userJsJson.out;
}

TEST_F(CliProfiles, IdentitiesAndOutgoingTakeAProfileAndRefuseWhileThunderbirdHoldsIt) {
  WriteBytes(WorkPrefs(), ReadBytes(FixturePath("basic.prefs.js")) +
                              "user_pref(\"mail.smtpservers\", \"smtp1,smtp2\");\n");
  // Taken after the servers were added, so it is what the refused runs must leave behind.
  const std::string before = ReadBytes(WorkPrefs());
  const ProgramResult listed = RunQuenmarchCli({"identities", "--profile", "work", "3"});
  EXPECT_EQ(listed.exitCode, 0) << listed.err;
  EXPECT_EQ(listed.out.substr(0, 2), "2\t") << listed.out;
  // The first server listed is marked as the default; the empty fields keep their TABs.
  EXPECT_EQ(RunQuenmarchCli({"outgoing", "--profile"}).out, "1\t\t\tdefault\n2\t\t\t\n");
  EXPECT_EQ(RunQuenmarchCli({"identities", WorkPrefs(), "3", "2", "--profile"}).exitCode, 2);
  EXPECT_EQ(RunQuenmarchCli({"outgoing", WorkPrefs(), "2", "--profile", "work"}).exitCode, 2);

  // Locked only now, so that the listings and usage errors above are tested without it.
  const OtherProcess thunderbird(Folder("w.work/.parentlock"));
  ASSERT_TRUE(thunderbird.ready());
  // Each of these would change the file. In the last one --wait=0 comes right after --profile and
  // is read as an option, not as a profile's name.
  for (const auto& args :
       std::vector<std::vector<std::string>>{{"identities", "--profile", "work", "3", "3"},
                                             {"outgoing", "2", "--profile"},
                                             {"outgoing", "2", "--profile", "--wait=0"}}) {
    SCOPED_TRACE(args[0]);
    const ProgramResult refused = RunQuenmarchCli(args);
    EXPECT_EQ(refused.exitCode, 5);
    EXPECT_NE(refused.err.find("Thunderbird has the profile"), std::string::npos) << refused.err;
    EXPECT_EQ(ReadBytes(WorkPrefs()), before);
  }
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(Folder("w.work")),
                          std::filesystem::directory_iterator()),
            2);  // prefs.js and .parentlock: no backup
}

// Needs no fixture, as the home it uses is empty. Unlike a plain listing of profiles, asking for a
// default that does not exist is a usage error.
TEST(CliProfilesWithoutAny, TheDefaultIsMissingAndTheMessageSaysWhereToLook) {
  const TempFolder empty;
  const ScopedEnvironment variable(kThunderbirdHomeVariable, empty.path().string());
  const ProgramResult result = RunQuenmarchCli({"list", "--profile"});
  EXPECT_EQ(result.exitCode, 2);
  EXPECT_EQ(result.err,
            "quenmarch-cli: No Thunderbird profile is the default. No Thunderbird profiles were "
            "found (QUENMARCH_THUNDERBIRD_HOME names the folder that holds profiles.ini).\n");
}

}  // namespace
}  // namespace quenmarch::test
