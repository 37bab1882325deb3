#include <gtest/gtest.h>

#include <string>

#include "tests/cli/fixture_path.h"
#include "tests/cli/run_program.h"
#include "tests/support/system_reason.h"
#include "tests/support/temp_folder.h"

namespace quenmarch::test {
namespace {

TEST(CliList, PrintsTheWindowTextsOfEveryAccountAsStoredBytes) {
  // basic: stored order first, an account the order leaves out last, an account
  // without identities. latin1: CR LF, ISO-8859-1 bytes, no order line.
  // diagnostics: every text shown for a detail that cannot be resolved.
  for (const char* name : {"basic", "latin1", "diagnostics"}) {
    SCOPED_TRACE(name);
    const std::string prefs = FixturePath(std::string(name) + ".prefs.js");
    const ProgramResult result = RunQuenmarchCli({"list", prefs});
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.out, ReadBytes(FixturePath(std::string(name) + ".list")));
    EXPECT_EQ(result.err, "");
  }
}

TEST(CliList, FileWithoutAccountsPrintsNothing) {
  const TempFolder folder;
  WriteBytes(folder.File("prefs.js"), "user_pref(\"mail.accountmanager.accounts\", \"\");\n");
  const ProgramResult result = RunQuenmarchCli({"list", folder.File("prefs.js")});
  EXPECT_EQ(result.exitCode, 0);
  EXPECT_EQ(result.out, "");
  EXPECT_EQ(result.err, "");
}

TEST(CliList, MissingFileIsNamedWithTheSystemReason) {
  const TempFolder folder;
  const std::string prefs = folder.File("prefs.js");
  const ProgramResult result = RunQuenmarchCli({"list", prefs});
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_EQ(result.out, "");
  EXPECT_EQ(result.err,
            "quenmarch-cli: Cannot open file \"" + prefs + "\". " + MissingFileReason() + ".\n");
}

}  // namespace
}  // namespace quenmarch::test
