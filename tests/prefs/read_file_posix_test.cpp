// Files the program must not read: pipes and devices (POSIX only, where they
// can be made here).

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "prefs/file_error.h"
#include "prefs/text_list.h"

namespace quenmarch {
namespace {

// A FIFO would block the open and then the read forever, /dev/zero would fill the
// memory: neither is read, and the refusal comes at once.
TEST(ReadFileBytes, OnlyARegularFileIsRead) {
  const auto folder = std::filesystem::path(testing::TempDir()) / "text_list_not_regular";
  std::filesystem::create_directories(folder);
  const std::string fifo = (folder / "fifo").string();
  std::filesystem::remove(fifo);
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  const std::string zeroLink = (folder / "zero").string();
  std::filesystem::remove(zeroLink);
  std::filesystem::create_symlink("/dev/zero", zeroLink);

  for (const std::string& path : {fifo, zeroLink, std::string("/dev/zero"), folder.string()}) {
    SCOPED_TRACE(path);
    try {
      ReadFileBytes(path);
      ADD_FAILURE() << "read";
    } catch (const FileError& e) {
      EXPECT_EQ(std::string(e.what()),
                "Cannot open file \"" + path + "\". It is not a regular file");
    }
  }
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace quenmarch
