// Saves that fail or are refused: the preferences file is byte-identical
// afterwards and the message names the file and the reason. CI runs as root,
// which ignores permission bits, so the permission cases run in a child that
// has become "nobody".

#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "prefs/file_error.h"
#include "save/save_preferences.h"
#include "tests/save/link_calls_override.h"
#include "tests/save/save_test_support.h"
#include "tests/support/nobody.h"

namespace quenmarch::test {
namespace {

namespace fs = std::filesystem;

const std::string kPrefs =
    "user_pref(\"mail.account.account1.server\", \"server1\");\n"
    "user_pref(\"mail.account.account2.server\", \"server2\");\n"
    "user_pref(\"mail.accountmanager.accounts\", \"account1,account2\");\n";

// The message of the exception the Save threw, prefixed with its kind.
std::string SaveMessage(const std::string& prefs, const std::vector<std::string>& accounts) {
  try {
    SavePreferences(prefs, accounts, FrozenClock(kMarchFifth));
  } catch (const SaveRefused& refused) {
    return std::string("refused: ") + refused.what();
  } catch (const FileError& error) {
    return std::string("file error: ") + error.what();
  }
  return "saved";
}

// Gives the path to the user the Save runs as (nobody when the tests run as
// root, else the user running them) with the mode.
void Own(const fs::path& path, mode_t mode) {
  if (geteuid() == 0) {
    ASSERT_EQ(chown(path.c_str(), kNobody, kNobody), 0) << path;
  }
  ASSERT_EQ(chmod(path.c_str(), mode), 0) << path;
}

// The Save's message as an unprivileged user sees it: root ignores permission
// bits, so as root the Save runs in a child that has become nobody.
std::string SaveMessageAsUnprivileged(const std::string& prefs) {
  if (geteuid() != 0) return SaveMessage(prefs, {"2", "1"});
  const ChildResult result = RunInChild([&] {
    if (!BecomeNobody()) return std::string("cannot become nobody");
    return SaveMessage(prefs, {"2", "1"});
  });
  EXPECT_EQ(result.exitCode, 0) << result.output;
  return result.output;
}

TEST(SaveFaults, AReadOnlyFileIsRefusedWhoeverSaves) {
  TempFolder folder;
  const std::string prefs = folder.File("prefs.js");
  WriteBytes(prefs, kPrefs);
  ASSERT_EQ(chmod(prefs.c_str(), 0444), 0);

  // Whoever runs the tests: as root (CI) the kernel would let the write through.
  const std::string readOnly =
      "refused: Cannot save file \"" + prefs + "\": it is read-only. The file was not changed.";
  EXPECT_EQ(SaveMessage(prefs, {"2", "1"}), readOnly);
  Own(folder.path(), 0755);
  Own(prefs, 0444);
  EXPECT_EQ(SaveMessageAsUnprivileged(prefs), readOnly);
  EXPECT_EQ(ReadBytes(prefs), kPrefs);
  EXPECT_EQ(folder.Names(), std::vector<std::string>{"prefs.js"});
}

TEST(SaveFaults, AFileTheUserMayNotWriteIsLeftAloneThoughItsFolderIsWritable) {
  if (geteuid() != 0) GTEST_SKIP() << "needs root to give the file to another user";
  TempFolder folder;
  const std::string prefs = folder.File("prefs.js");
  WriteBytes(prefs, kPrefs);
  Own(folder.path(), 0755);
  ASSERT_EQ(chmod(prefs.c_str(), 0644), 0);  // root's, writable by root alone

  EXPECT_EQ(SaveMessageAsUnprivileged(prefs),
            "file error: Cannot create file \"" + prefs + "\". Permission denied");
  EXPECT_EQ(ReadBytes(prefs), kPrefs);
  EXPECT_EQ(folder.Names(), std::vector<std::string>{"prefs.js"});
}

TEST(SaveFaults, AReadOnlyFolderIsRefusedWhoeverSaves) {
  TempFolder folder;
  const std::string prefs = folder.File("prefs.js");
  WriteBytes(prefs, kPrefs);
  Own(prefs, 0644);
  ASSERT_EQ(chmod(folder.path().c_str(), 0555), 0);  // the file is writable, its folder is not

  // Root too: the kernel would let its rename through.
  const std::string readOnly = "refused: Cannot save file \"" + prefs +
                               "\": its folder is read-only. The file was not changed.";
  EXPECT_EQ(SaveMessage(prefs, {"2", "1"}), readOnly);
  EXPECT_EQ(SaveMessageAsUnprivileged(prefs), readOnly);
  EXPECT_EQ(ReadBytes(prefs), kPrefs);
  EXPECT_EQ(folder.Names(), std::vector<std::string>{"prefs.js"});
  chmod(folder.path().c_str(), 0755);  // so that the folder can be removed
}

TEST(SaveFaults, AFileThatVanishedSinceStartUpCannotBeOpened) {
  TempFolder folder;
  const std::string prefs = folder.File("prefs.js");

  EXPECT_EQ(SaveMessage(prefs, {"1"}),
            "file error: Cannot open file \"" + prefs + "\". No such file or directory");
  EXPECT_TRUE(folder.Names().empty());
}

// A Save of `original` on a 64 KiB disk of its own, mounted in a child: the
// message, whether the file and a backup hold what was there, and the names on
// the disk. "skip: ..." where no such disk can be mounted.
std::string SaveOnASmallDisk(const fs::path& disk, const std::string& original) {
  const std::string prefs = (disk / "prefs.js").string();
  const ChildResult result = RunInChild([&] {
    // A private mount namespace, so the small disk is seen by this child alone.
    if (unshare(CLONE_NEWNS) != 0 || mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) ||
        mount("tmpfs", disk.c_str(), "tmpfs", 0, "size=64k") != 0) {
      return std::string("skip: cannot mount a 64 KiB tmpfs here (needs root): ") +
             std::strerror(errno);
    }
    WriteBytes(prefs, original);
    std::string report = SaveMessage(prefs, {"1"});
    report += ReadBytes(prefs) == original ? "|file unchanged" : "|FILE CHANGED";
    const std::string backup = prefs + kMarchFifthSuffix;
    if (fs::exists(backup)) {
      report += ReadBytes(backup) == original ? "|backup holds it" : "|BAD BACKUP";
    }
    for (const auto& entry : fs::directory_iterator(disk))
      report += "|" + entry.path().filename().string();
    return report;
  });
  return result.output;
}

// A file of about the size, of lines that the rewrite makes a little longer.
std::string FileOfSize(std::size_t size) {
  std::string bytes = "user_pref(\"mail.account.account1.server\", \"server1\");\n";
  while (bytes.size() < size - 64) bytes += "user_pref(\"x.y\", \"0123456789\");\n";
  return bytes;
}

int CannotLink(const char*, const char*) {
  errno = EXDEV;
  return -1;
}

TEST(SaveFaults, AFullDiskLeavesThePreviousContentAndTheBackup) {
  // A copy backup takes room: where links cannot be made, the 24 KiB file and
  // its backup fill 12 of the disk's 16 pages, and the rewrite, a little longer,
  // cannot get its 7.
  const LinkCallsOverride noLinks(&CannotLink);
  TempFolder folder;
  const fs::path disk = folder.path() / "disk";
  fs::create_directory(disk);
  const std::string prefs = (disk / "prefs.js").string();

  const std::string report = SaveOnASmallDisk(disk, FileOfSize(std::size_t{24} * 1024));
  if (report.starts_with("skip: ")) GTEST_SKIP() << report;

  // Listing order is the file system's: compare as a set.
  EXPECT_TRUE(report.starts_with("file error: Stream write error on file \"" + prefs +
                                 "\". No space left on device|file unchanged|backup holds it|"))
      << report;
  EXPECT_NE(report.find("|prefs.js"), std::string::npos) << report;
  EXPECT_NE(report.find(std::string("|prefs.js") + kMarchFifthSuffix), std::string::npos);
  EXPECT_EQ(std::count(report.begin(), report.end(), '|'), 4) << report;
}

TEST(SaveFaults, AFullDiskTakesBackTheLinkedBackupAndLeavesTheFile) {
  // A linked backup takes no room, so the file is made larger: 40 KiB, 10
  // pages, and the rewrite cannot get its 11. The file keeps its bytes, so the
  // backup, a second name of it, goes again.
  TempFolder folder;
  const fs::path disk = folder.path() / "disk";
  fs::create_directory(disk);
  const std::string prefs = (disk / "prefs.js").string();

  const std::string report = SaveOnASmallDisk(disk, FileOfSize(std::size_t{40} * 1024));
  if (report.starts_with("skip: ")) GTEST_SKIP() << report;

  EXPECT_EQ(report, "file error: Stream write error on file \"" + prefs +
                        "\". No space left on device|file unchanged|prefs.js");
}

TEST(SaveFaults, AFileWithANulByteIsRefused) {
  TempFolder folder;
  const std::string prefs = folder.File("prefs.js");
  const std::string bytes = kPrefs + std::string("ab\0cd\n", 6);
  WriteBytes(prefs, bytes);

  EXPECT_EQ(SaveMessage(prefs, {"2", "1"}),
            "refused: Cannot save file \"" + prefs + "\": it holds a NUL byte at offset " +
                std::to_string(kPrefs.size() + 2) +
                " (counting from 0), and everything after it would be lost. The file was not "
                "changed.");
  EXPECT_EQ(ReadBytes(prefs), bytes);
  EXPECT_EQ(folder.Names(), std::vector<std::string>{"prefs.js"});
}

TEST(SaveFaults, AnAccountNumberTheJoinWouldQuoteIsRefused) {
  TempFolder folder;
  const std::string prefs = folder.File("prefs.js");
  WriteBytes(prefs, kPrefs);

  struct BadNumber {
    std::string number;
    std::string shown;  // a control byte as \xNN
  };
  const std::vector<BadNumber> badNumbers = {{"1 2", "1 2"},
                                             {"1,2", "1,2"},
                                             {"1\"2", "1\"2"},
                                             {"1\t", "1\\x09"},
                                             {std::string("1\0", 2), "1\\x00"},
                                             {" ", " "}};
  for (const auto& [bad, shown] : badNumbers) {
    SCOPED_TRACE(shown);
    EXPECT_EQ(SaveMessage(prefs, {"1", bad}),
              "refused: Cannot save file \"" + prefs + "\": the account number \"" + shown +
                  "\" holds a blank, a control character, a double quote or a comma, which the "
                  "account order cannot carry. The file was not changed.");
  }
  EXPECT_EQ(ReadBytes(prefs), kPrefs);
  EXPECT_EQ(folder.Names(), std::vector<std::string>{"prefs.js"});
}

TEST(SaveFaults, ASymlinkStaysALinkAndItsTargetIsReplacedAndBackedUpInItsOwnFolder) {
  TempFolder folder;
  fs::create_directory(folder.path() / "data");
  const std::string target = folder.File("data/prefs-real.js");
  WriteBytes(target, kPrefs);
  ASSERT_EQ(chmod(target.c_str(), 0640), 0);
  const std::string link = folder.File("prefs.js");
  fs::create_symlink("data/prefs-real.js", link);

  const std::string backup = SavePreferences(link, {"2", "1"}, FrozenClock(kMarchFifth));

  EXPECT_EQ(backup, target + kMarchFifthSuffix);
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(fs::read_symlink(link), "data/prefs-real.js");
  EXPECT_EQ(ReadBytes(target),
            "user_pref(\"mail.account.account1.server\", \"server1\");\r\n"
            "user_pref(\"mail.account.account2.server\", \"server2\");\r\n"
            "user_pref(\"mail.accountmanager.accounts\", \"account2,account1\");\r\n");
  EXPECT_EQ(fs::status(target).permissions(), static_cast<fs::perms>(0640));
  EXPECT_FALSE(fs::is_symlink(backup));
  EXPECT_EQ(ReadBytes(backup), kPrefs);
  EXPECT_EQ(folder.Names(), (std::vector<std::string>{"data", "prefs.js"}));
  std::vector<std::string> dataNames;
  for (const auto& entry : fs::directory_iterator(folder.path() / "data")) {
    dataNames.push_back(entry.path().filename());
  }
  std::sort(dataNames.begin(), dataNames.end());
  EXPECT_EQ(dataNames, (std::vector<std::string>{
                           "prefs-real.js", std::string("prefs-real.js") + kMarchFifthSuffix}));

  // A refusal still names the file as the user gave it.
  ASSERT_EQ(chmod(target.c_str(), 0444), 0);
  EXPECT_EQ(SaveMessage(link, {"2", "1"}), "refused: Cannot save file \"" + link +
                                               "\": it is read-only. The file was not changed.");
}

}  // namespace
}  // namespace quenmarch::test
