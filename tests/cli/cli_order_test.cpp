/*
 * Runs the program on a scratch profile folder and holds `order`, `backups` and `restore` to exact
 * bytes, messages and exit codes. A sample file is copied to prefs.js, the program is run on it,
 * and the folder is then read back to see what was written. Every successful save adds a backup,
 * so the counts of names depend on how many saves came before, and a loop that saves has to delete
 * its backup before the next case. Exit code 1 stands for a file that cannot be read, saved or
 * restored, 2 for numbers that do not fit the accounts.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "tests/cli/cli_order_fixture.h"
#include "tests/cli/fixture_path.h"
#include "tests/cli/run_program.h"
#include "tests/support/system_reason.h"
#include "tests/support/temp_folder.h"

namespace quenmarch::test {
namespace {

TEST_F(CliOrder, SavesTheNewOrderAndPrintsTheBackupName) {
  struct Case {
    const char* fixture;
    const char* numbers;
    const char* expected;
  };
  // In the first case the accounts stand as 3,1,2,4, with 4 the one left out of the stored order.
  // Naming "4,1" gives 4,1 and then the rest as they stood: 4,1,3,2.
  const Case cases[] = {
      // Named accounts first; the rest, including one the stored order left out,
      // in list order; the order line replaced in place.
      {"basic.prefs.js", "4,1", "basic.reordered.js"},
      // A number in other letter case is written as the file spells it; a file
      // without an order line gets one appended; other bytes pass unchanged.
      {"latin1.prefs.js", "B7", "latin1.reordered.js"},
  };
  // Matches a name with a date and time and no counter. That holds because each case saves once
  // into a folder without backups; a second backup in the same second could get ".2" in its name.
  const std::regex backupName(R"(prefs\.js\.\d{4}-\d{2}-\d{2}_\d{2}-\d{2}-\d{2}\.backup)");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fixture);
    const std::string before = ReadBytes(FixturePath(c.fixture));
    WriteBytes(Prefs(), before);

    const ProgramResult result = RunQuenmarchCli({"order", Prefs(), c.numbers});
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(ReadBytes(Prefs()), ReadBytes(FixturePath(c.expected)));

    const std::vector<std::string> names = folder_.Names();
    ASSERT_EQ(names.size(), 2u) << result.out;
    ASSERT_EQ(names[0], "prefs.js");  // sorts before its backups
    const std::string& backup = names[1];
    EXPECT_TRUE(std::regex_match(backup, backupName)) << backup;
    EXPECT_EQ(result.out, folder_.File(backup) + "\n");
    EXPECT_EQ(ReadBytes(folder_.File(backup)), before);
    // Keeps the next case at two names and its backup free of a counter.
    std::filesystem::remove(folder_.File(backup));
  }
}

TEST_F(CliOrder, RefusesNumbersThatDoNotNameEachAccountOnce) {
  struct Case {
    const char* fixture;
    const char* numbers;
    std::string message;
  };
  // An empty list has its own message, while an empty piece is quoted with the whole argument.
  // Letter case is ignored when numbers are compared, so b7 and B7 are one account, and the
  // message quotes the repeat as it was typed.
  const Case cases[] = {
      {"basic.prefs.js", "",
       "No account numbers given: NUMBERS lists them separated by commas, as 3,1,2."},
      {"basic.prefs.js", "3,,1", "Empty account number in \"3,,1\"."},
      {"basic.prefs.js", "3,1,", "Empty account number in \"3,1,\"."},
      {"basic.prefs.js", "9", "Account \"9\" is not in \"" + Prefs() + "\"."},
      // Blanks are part of the number, as they would be in the order line.
      {"basic.prefs.js", "3, 1", "Account \" 1\" is not in \"" + Prefs() + "\"."},
      {"basic.prefs.js", "1,3,1", "Account \"1\" is named more than once."},
      {"latin1.prefs.js", "b7,B7", "Account \"B7\" is named more than once."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.numbers);
    UseFixture(c.fixture);
    const ProgramResult result = RunQuenmarchCli({"order", Prefs(), c.numbers});
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err, "quenmarch-cli: " + c.message + "\n");
    ExpectUntouched();
  }
}

TEST_F(CliOrder, MissingFileFailsWithItsReason) {
  const ProgramResult result = RunQuenmarchCli({"order", Prefs(), "1"});
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_EQ(result.out, "");
  EXPECT_EQ(result.err,
            "quenmarch-cli: Cannot open file \"" + Prefs() + "\". " + MissingFileReason() + ".\n");
  // The folder started empty, so this shows that the failed save created neither prefs.js nor a
  // backup.
  EXPECT_TRUE(folder_.Names().empty());
}

TEST_F(CliOrder, SaveRefusalLeavesTheFileAsItWas) {
  // Rewriting a file with a NUL byte would lose what follows it.
  UseFixture("nul-byte.prefs.js");
  const ProgramResult result = RunQuenmarchCli({"order", Prefs(), "1"});
  ExpectOneLineNaming(result, Prefs());
  EXPECT_EQ(ReadBytes(Prefs()), original_);
}

TEST_F(CliOrder, AFileWithoutAccountsIsRefused) {
  original_ = "# Quenmarch\n\nNot a profile.\n";
  WriteBytes(Prefs(), original_);
  // The number 1 names no account here either, but the file is what gets reported, with exit code
  // 1 and not the 2 of a wrong number.
  const ProgramResult result = RunQuenmarchCli({"order", Prefs(), "1"});
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_EQ(result.err, "quenmarch-cli: Cannot save file \"" + Prefs() +
                            "\": it holds no Thunderbird accounts. The file was not changed.\n");
  ExpectUntouched();
}

TEST_F(CliOrder, BackupsAreListedAndOneIsRestoredExactly) {
  UseFixture("basic.prefs.js");
  // Both saves must succeed for the rest to make sense: the first backs up the original, the
  // second backs up the result of the first, 4,1,3,2.
  ASSERT_EQ(RunQuenmarchCli({"order", Prefs(), "4,1"}).exitCode, 0);
  ASSERT_EQ(RunQuenmarchCli({"order", Prefs(), "2"}).exitCode, 0);
  std::vector<std::string> names = folder_.Names();
  ASSERT_EQ(names.size(), 3u);  // prefs.js and two backups, the first the original

  const ProgramResult listed = RunQuenmarchCli({"backups", Prefs()});
  EXPECT_EQ(listed.exitCode, 0);
  // The newest backup comes first, each row giving name, time and account order. The names may or
  // may not hold ".2", depending on whether both saves fell within the same second.
  const std::regex lines(
      R"((prefs\.js\.([0-9_-]{19})\.2\.backup|prefs\.js\.([0-9_-]{19})\.backup)\t[0-9_-]{19}\t4,1,3,2\n)"
      R"(prefs\.js\.[0-9_-]{19}(\.backup|\.2\.backup)?\t[0-9_-]{19}\t3,1,2,4\n)");
  EXPECT_TRUE(std::regex_match(listed.out, lines)) << listed.out;

  // The last line, the oldest, names the original.
  const std::string lastLine = listed.out.substr(listed.out.rfind('\n', listed.out.size() - 2) + 1);
  // The search for the last line starts at size() - 2 to step over the final LF; from the very end
  // it would find that LF and give an empty line.
  const std::string oldest = lastLine.substr(0, lastLine.find('\t'));
  const ProgramResult restored = RunQuenmarchCli({"restore", Prefs(), oldest});
  EXPECT_EQ(restored.exitCode, 0) << restored.err;
  EXPECT_EQ(ReadBytes(Prefs()), original_);
  // Restoring adds a file as a save does: prefs.js, the two earlier backups and a new one.
  EXPECT_EQ(folder_.Names().size(), 4u);
  EXPECT_EQ(restored.out.back(), '\n');

  // The live file is in the folder but is not a backup, so its name is refused and its bytes stay.
  const ProgramResult refused = RunQuenmarchCli({"restore", Prefs(), "prefs.js"});
  EXPECT_EQ(refused.exitCode, 1);
  EXPECT_EQ(ReadBytes(Prefs()), original_);
}

}  // namespace
}  // namespace quenmarch::test
