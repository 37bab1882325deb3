// File names as users have them, on every platform: a path that begins with "/"
// is a path, not an option, and a folder named outside the ANSI code page (a
// profile under C:\Users\Иван on a Western Windows) is read and saved.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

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

// The folder and file are made through wide names; the program gets the UTF-8
// path as its argument.
TEST(CliPaths, AFolderNamedInCyrillicIsReadAndSaved) {
  const TempFolder folder;
  const fs::path profile = folder.path() / fs::path(u8"Иван");
  fs::create_directory(profile);
  const std::string original = ReadBytes(FixturePath("basic.prefs.js"));
  {
    std::ofstream out(profile / "prefs.js", std::ios::binary);
    out << original;
  }
  const std::string prefs =
      folder.path().string() + "/" + "\xD0\x98\xD0\xB2\xD0\xB0\xD0\xBD" + "/prefs.js";

  const ProgramResult list = RunQuenmarchCli({"list", prefs});
  EXPECT_EQ(list.exitCode, 0) << list.err;
  EXPECT_EQ(list.out, ReadBytes(FixturePath("basic.list")));

  const ProgramResult order = RunQuenmarchCli({"order", prefs, "4,1"});
  EXPECT_EQ(order.exitCode, 0) << order.err;
  EXPECT_EQ(order.out.rfind(prefs + ".", 0), 0u) << order.out;
  std::ifstream saved(profile / "prefs.js", std::ios::binary);
  const std::string after((std::istreambuf_iterator<char>(saved)),
                          std::istreambuf_iterator<char>());
  EXPECT_EQ(after, ReadBytes(FixturePath("basic.reordered.js")));
}

}  // namespace
}  // namespace quenmarch::test
