// Cases only POSIX gives: a full disk behind standard output, a folder the user
// may not write while root runs the tests.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "tests/cli/cli_order_fixture.h"
#include "tests/cli/fixture_path.h"
#include "tests/cli/run_program.h"

namespace quenmarch::test {
namespace {

TEST(CliList, OutputThatCannotBeWrittenIsAFailure) {
  const ProgramResult result =
      RunQuenmarchCli({"list", FixturePath("basic.prefs.js")}, {.stdoutPath = "/dev/full"});
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_EQ(result.err,
            "quenmarch-cli: Cannot write to standard output. No space left on device.\n");
}

TEST_F(CliOrder, FolderThatCannotBeWrittenFailsWithTheFileUnchanged) {
  UseFixture("basic.prefs.js");
  // Root writes anywhere, so the program runs as nobody in a folder nobody may
  // read but not write; any other user meets a folder without write permission.
  RunOptions options;
  if (::geteuid() == 0) {
    options.asNobody = true;
  } else {
    std::filesystem::permissions(folder_.path().string(), std::filesystem::perms::owner_write,
                                 std::filesystem::perm_options::remove);
  }
  const ProgramResult result = RunQuenmarchCli({"order", Prefs(), "2"}, options);
  std::filesystem::permissions(folder_.path().string(), std::filesystem::perms::owner_write,
                               std::filesystem::perm_options::add);
  ExpectOneLineNaming(result, folder_.path().string());
  ExpectUntouched();
}

}  // namespace
}  // namespace quenmarch::test
