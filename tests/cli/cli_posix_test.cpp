// Cases only POSIX gives: a full disk behind standard output, a folder the user
// may not write while root runs the tests.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/cli/cli_order_fixture.h"
#include "tests/cli/fixture_path.h"
#include "tests/cli/run_program.h"
#include "tests/support/temp_folder.h"

namespace quenmarch::test {
namespace {

TEST(CliList, OutputThatCannotBeWrittenIsAFailure) {
  const ProgramResult result =
      RunQuenmarchCli({"list", FixturePath("basic.prefs.js")}, {.stdoutPath = "/dev/full"});
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_EQ(result.err,
            "quenmarch-cli: Cannot write to standard output. No space left on device.\n");
}

TEST(CliList, APipeOrADeviceIsNotReadAndEndsAtOnce) {
  const TempFolder folder;
  const std::string fifo = folder.File("prefs.js");
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  for (const std::string& path : {fifo, std::string("/dev/zero")}) {
    SCOPED_TRACE(path);
    const ProgramResult result = RunQuenmarchCli({"list", path});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err,
              "quenmarch-cli: Cannot open file \"" + path + "\". It is not a regular file.\n");
  }
}

TEST_F(CliOrder, SavedButUnreportedHasItsOwnStatus) {
  struct Case {
    bool closedPipe;  // else a full disk
    std::string reason;
  };
  const std::vector<Case> cases = {
      {false, "No space left on device"},
      // A reader that has gone must not end the program silently by SIGPIPE.
      {true, "Broken pipe"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reason);
    UseFixture("basic.prefs.js");
    RunOptions options;
    if (c.closedPipe) {
      options.stdoutToClosedPipe = true;
    } else {
      options.stdoutPath = "/dev/full";
    }
    const ProgramResult result = RunQuenmarchCli({"order", Prefs(), "4,1"}, options);
    EXPECT_EQ(result.exitCode, 3);
    EXPECT_EQ(ReadBytes(Prefs()), ReadBytes(FixturePath("basic.reordered.js")));
    std::vector<std::string> names = folder_.Names();
    ASSERT_EQ(names.size(), 2u);
    EXPECT_EQ(result.err, "quenmarch-cli: Saved \"" + Prefs() + "\" (backup \"" +
                              folder_.File(names[1]) +
                              "\"), but cannot write to standard output. " + c.reason + ".\n");
    std::filesystem::remove(folder_.File(names[1]));
  }

  // Said the same way in JSON; a script must not retry it.
  const ProgramResult json =
      RunQuenmarchCli({"order", "--json", Prefs(), "1,4"}, {.stdoutPath = "/dev/full"});
  EXPECT_EQ(json.exitCode, 3);
  EXPECT_EQ(
      json.err.rfind("{\"version\":1,\"error\":{\"status\":3,\"code\":\"saved-unreported\",", 0),
      0u)
      << json.err;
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
