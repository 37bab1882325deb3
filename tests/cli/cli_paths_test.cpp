// File names as users have them, on every platform: a path that begins with "/"
// is a path, not an option, and a folder named outside the ANSI code page (a
// profile under C:\Users\Иван on a Western Windows) is read, saved and restored.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "prefs/path_text.h"
#include "tests/cli/fixture_path.h"
#include "tests/cli/run_program.h"
#include "tests/support/temp_folder.h"

namespace quenmarch::test {
namespace {

namespace fs = std::filesystem;

TEST(CliPaths, APathThatBeginsWithASlashIsAPath) {
  const ProgramResult result = RunQuenmarchCli({"list", "/no-such-folder/prefs.js"});
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_EQ(result.err.rfind("quenmarch-cli: Cannot open file \"/no-such-folder/prefs.js\". ", 0),
            0u)
      << result.err;
}

// The folders and files are made through wide names; the program gets the
// UTF-8 path as its argument, and its backups are listed and put back there.
TEST(CliPaths, FoldersNamedOutsideASCIIAreReadSavedAndRestored) {
  for (const std::string name : {"J\xC3\xBCrgen", "\xD0\x98\xD0\xB2\xD0\xB0\xD0\xBD"}) {
    SCOPED_TRACE(name);
    const TempFolder folder;
    fs::create_directory(PathFromUtf8(folder.File(name)));
    const std::string original = ReadBytes(FixturePath("basic.prefs.js"));
    const std::string prefs = folder.File(name) + "/prefs.js";
    WriteBytes(prefs, original);

    const ProgramResult list = RunQuenmarchCli({"list", prefs});
    EXPECT_EQ(list.exitCode, 0) << list.err;
    EXPECT_EQ(list.out, ReadBytes(FixturePath("basic.list")));

    const ProgramResult order = RunQuenmarchCli({"order", prefs, "4,1"});
    EXPECT_EQ(order.exitCode, 0) << order.err;
    EXPECT_EQ(order.out.rfind(prefs + ".", 0), 0u) << order.out;
    EXPECT_EQ(ReadBytes(prefs), ReadBytes(FixturePath("basic.reordered.js")));

    const ProgramResult backups = RunQuenmarchCli({"backups", prefs});
    EXPECT_EQ(backups.exitCode, 0) << backups.err;
    const std::string backupName =
        Utf8FromPath(PathFromUtf8(order.out.substr(0, order.out.size() - 1)).filename());
    EXPECT_EQ(backups.out.rfind(backupName + "\t", 0), 0u) << backups.out;

    const ProgramResult restore = RunQuenmarchCli({"restore", prefs, backupName});
    EXPECT_EQ(restore.exitCode, 0) << restore.err;
    EXPECT_EQ(ReadBytes(prefs), original);
  }
}

// Past the old 260-character limit of Windows paths: read, saved with its
// backup, listed and restored.
TEST(CliPaths, APathPastTwoHundredSixtyCharactersIsSavedAndRestored) {
  const TempFolder folder;
  std::string profile = folder.File("");
  while (profile.size() < 300) profile += std::string(40, 'p') + "/";
  fs::create_directories(PathFromUtf8(profile));
  const std::string prefs = profile + "prefs.js";
  const std::string original = ReadBytes(FixturePath("basic.prefs.js"));
  WriteBytes(prefs, original);

  const ProgramResult order = RunQuenmarchCli({"order", prefs, "4,1"});
  EXPECT_EQ(order.exitCode, 0) << order.err;
  EXPECT_EQ(ReadBytes(prefs), ReadBytes(FixturePath("basic.reordered.js")));
  const ProgramResult backups = RunQuenmarchCli({"backups", prefs});
  EXPECT_EQ(backups.exitCode, 0) << backups.err;
  const std::string backupName = backups.out.substr(0, backups.out.find('\t'));
  const ProgramResult restore = RunQuenmarchCli({"restore", prefs, backupName});
  EXPECT_EQ(restore.exitCode, 0) << restore.err;
  EXPECT_EQ(ReadBytes(prefs), original);
}

}  // namespace
}  // namespace quenmarch::test
