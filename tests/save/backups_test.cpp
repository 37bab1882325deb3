// Listing a file's backups and putting one back.

#include "save/backups.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <stop_token>
#include <string>
#include <thread>
#include <vector>

#include "save/profile_guard.h"
#include "save/save_preferences.h"
#include "tests/save/save_test_support.h"
#include "tests/support/nobody.h"
#include "tests/support/other_process.h"

namespace quenmarch::test {
namespace {

namespace fs = std::filesystem;

// The stamp that a backup made under FrozenClock(kMarchFifth) carries in its name.
const std::string kStamp = "2024-03-05_14-07-09";

std::vector<std::string> Names(const std::vector<BackupEntry>& backups) {
  std::vector<std::string> names;
  for (const auto& backup : backups) names.push_back(fs::path(backup.path).filename());
  return names;
}

TEST(Backups, AreListedNewestFirstAndOnlyTheFilesOwn) {
  TempFolder folder;
  WriteBytes(folder.File("prefs.js"), "now");
  // The first four are backups: a stamp, then optionally a number from 2 up without leading zeros.
  // They are written in another order than the one expected, and each file holds its own name, so
  // that its size is known below.
  for (const std::string& name :
       {"prefs.js." + kStamp + ".backup", "prefs.js." + kStamp + ".2.backup",
        "prefs.js." + kStamp + ".10.backup", std::string("prefs.js.2024-03-06_09-00-00.backup"),
        // not backups of prefs.js
        std::string("prefs.js.backup"), "prefs.js." + kStamp + ".02.backup",
        "prefs.js." + kStamp + ".1.backup", "prefs.js." + kStamp + ".backup.tmp",
        "user.js." + kStamp + ".backup", "xprefs.js." + kStamp + ".backup",
        std::string("prefs.js.2024-3-05_14-07-09.backup")}) {
    WriteBytes(folder.File(name), name);
  }
  // Both carry a later stamp than the real backups, so they would head the list if a directory or
  // a link counted.
  fs::create_directory(folder.File("prefs.js.2024-03-07_00-00-00.backup"));
  fs::create_symlink("prefs.js", folder.File("prefs.js.2024-03-08_00-00-00.backup"));

  const std::vector<BackupEntry> backups = ListBackups(folder.File("prefs.js"));

  // Within one second the higher number is the newer backup, compared as a number: .10 comes
  // before .2, which sorting by text would turn round. The name without a number is the oldest of
  // its second.
  EXPECT_EQ(Names(backups), (std::vector<std::string>{
                                "prefs.js.2024-03-06_09-00-00.backup",
                                "prefs.js." + kStamp + ".10.backup",
                                "prefs.js." + kStamp + ".2.backup",
                                "prefs.js." + kStamp + ".backup",
                            }));
  ASSERT_EQ(backups.size(), 4u);
  EXPECT_EQ(backups[1].timeStamp, kStamp);
  EXPECT_EQ(backups[1].number, 10);
  EXPECT_EQ(backups[3].size, ("prefs.js." + kStamp + ".backup").size());
}

// Pruning goes by the same list as ListBackups: the count given is how many of the newest stay,
// and the paths removed come back, newest first.
TEST(Backups, PruneRemovesOnlyTheOldestBackupsOfThatFile) {
  TempFolder folder;
  WriteBytes(folder.File("prefs.js"), "now");
  // Newest first, so that an index is also a rank: keeping two leaves 0 and 1 and removes 2 and 3.
  const std::vector<std::string> backups = {
      "prefs.js.2024-03-06_09-00-00.backup", "prefs.js." + kStamp + ".2.backup",
      "prefs.js." + kStamp + ".backup", "prefs.js.2024-01-01_00-00-00.backup"};
  const std::vector<std::string> others = {"prefs.js.backup", "prefs.js." + kStamp + ".02.backup",
                                           "user.js." + kStamp + ".backup"};
  for (const auto& name : backups) WriteBytes(folder.File(name), name);
  for (const auto& name : others) WriteBytes(folder.File(name), name);
  // Its stamp is older than that of any backup, so it would be the first to go if links were
  // counted.
  fs::create_symlink("prefs.js", folder.File("prefs.js.2000-01-01_00-00-00.backup"));

  EXPECT_EQ(PruneBackups(folder.File("prefs.js"), 2),
            (std::vector<std::string>{folder.File(backups[2]), folder.File(backups[3])}));
  EXPECT_EQ(Names(ListBackups(folder.File("prefs.js"))),
            (std::vector<std::string>{backups[0], backups[1]}));
  // Never fewer than one.
  EXPECT_EQ(PruneBackups(folder.File("prefs.js"), 0),
            std::vector<std::string>{folder.File(backups[1])});
  // One backup is left and one may stay, so nothing is removed.
  EXPECT_EQ(PruneBackups(folder.File("prefs.js"), 1), std::vector<std::string>{});
  // Each file was filled with its own name, which shows that it is still the same file and not
  // just one of that name.
  for (const auto& name : others) EXPECT_EQ(ReadBytes(folder.File(name)), name);
  EXPECT_TRUE(fs::is_symlink(folder.File("prefs.js.2000-01-01_00-00-00.backup")));
  EXPECT_EQ(ReadBytes(folder.File("prefs.js")), "now");
}

// A preferences file and one older backup with different contents, so that a test can tell which
// of the two a path holds.
class RestoreTest : public testing::Test {
 protected:
  void SetUp() override {
    WriteBytes(prefs_, kNow);
    WriteBytes(backup_, kBackedUp);
  }
  void ExpectUntouched() {
    EXPECT_EQ(ReadBytes(prefs_), kNow);
    EXPECT_EQ(ReadBytes(backup_), kBackedUp);
  }
  // Gives the refusal's text, or "restored" if there was none, so that one comparison checks both
  // that the restore was refused and why. Exceptions of another type pass through and fail the
  // test.
  std::string Refusal(const std::string& backup) {
    try {
      RestoreBackup(prefs_, backup, FrozenClock(kMarchFifth));
    } catch (const SaveRefused& refused) {
      return refused.what();
    }
    return "restored";
  }

  // Line ends of every kind and no final break: a restore copies, it does not save.
  const std::string kBackedUp =
      "user_pref(\"mail.account.account1.server\", \"server1\");\r\nx\ny\rz";
  const std::string kNow = "user_pref(\"mail.account.account2.server\", \"server2\");\n";
  // Must stay above the two paths: members are initialized in the order they are declared, and
  // both are built from the folder.
  TempFolder folder_;
  const std::string prefs_ = folder_.File("prefs.js");
  const std::string backup_ = folder_.File("prefs.js.2024-01-02_03-04-05.backup");
};

TEST_F(RestoreTest, PutsTheBackupBackByteForByteAfterANewBackupOfTheFile) {
  // Takes the plain backup name of the frozen second, so the restore has to move on to number 2
  // instead of overwriting this file.
  WriteBytes(prefs_ + kMarchFifthSuffix, "an earlier backup of this second");

  const std::string made =
      RestoreBackup(prefs_, "prefs.js.2024-01-02_03-04-05.backup", FrozenClock(kMarchFifth));

  EXPECT_EQ(made, folder_.File("prefs.js." + kStamp + ".2.backup"));
  EXPECT_EQ(ReadBytes(made), kNow);
  EXPECT_EQ(ReadBytes(prefs_), kBackedUp);
  EXPECT_EQ(ReadBytes(backup_), kBackedUp);
  EXPECT_EQ(ReadBytes(prefs_ + kMarchFifthSuffix), "an earlier backup of this second");
  // The file now equals its backup, so the preview shows the same text before and after.
  const RestorePreview preview = PreviewRestore(prefs_, backup_);
  EXPECT_EQ(preview.before, kBackedUp);
  EXPECT_EQ(preview.after, kBackedUp);
  // By its path as well.
  RestoreBackup(prefs_, backup_, FrozenClock(kMarchFifth));
  EXPECT_EQ(ReadBytes(prefs_), kBackedUp);
}

// Goes through the refusals one after another on the same two files. Their contents and the
// folder's names are compared once at the end, so a change left by any of the cases would show
// there.
TEST_F(RestoreTest, EveryRefusalLeavesBothFilesAsTheyWere) {
  fs::create_directory(folder_.File("elsewhere"));
  WriteBytes(folder_.File("elsewhere/prefs.js.2024-01-02_03-04-05.backup"), kBackedUp);
  WriteBytes(folder_.File("user.js.2024-01-02_03-04-05.backup"), kBackedUp);
  fs::create_symlink("prefs.js.2024-01-02_03-04-05.backup",
                     folder_.File("prefs.js.2024-01-02_03-04-06.backup"));
  fs::create_directory(folder_.File("prefs.js.2024-01-02_03-04-07.backup"));
  // Taken after the decoys are made, so that a backup or temporary file left by a refused restore
  // stands out at the end.
  const std::vector<std::string> before = folder_.Names();
  const std::string prefix = "Cannot restore \"";
  struct Case {
    std::string backup;
    std::string reason;
  };
  // A backup must lie beside the file and bear its name and a stamp. A link or a directory with a
  // fitting name passes that test and is refused for its type instead.
  const std::vector<Case> cases = {
      {"user.js.2024-01-02_03-04-05.backup", "it is not a backup of that file"},
      {folder_.File("elsewhere/prefs.js.2024-01-02_03-04-05.backup"),
       "it is not a backup of that file"},
      {"prefs.js", "it is not a backup of that file"},
      {"prefs.js.2024-01-02_03-04-06.backup", "it is not a regular file"},
      {"prefs.js.2024-01-02_03-04-07.backup", "it is not a regular file"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.backup);
    EXPECT_THROW(PreviewRestore(prefs_, c.backup), SaveRefused);
    // The message repeats the backup as the caller gave it, as a bare name or as a path.
    EXPECT_EQ(Refusal(c.backup), prefix + c.backup + "\" to \"" + prefs_ + "\": " + c.reason +
                                     ". The file was not changed.");
  }
  // A restore writes the file as a save does, so a read-only file is refused in the save's words.
  ASSERT_EQ(chmod(prefs_.c_str(), 0444), 0);
  EXPECT_EQ(Refusal(backup_),
            "Cannot save file \"" + prefs_ + "\": it is read-only. The file was not changed.");
  // Writable again, or the next refusal would still be about the mode and not about the lock.
  ASSERT_EQ(chmod(prefs_.c_str(), 0644), 0);
  WriteBytes(folder_.File(".parentlock"), "");
  {
    // Another process has to hold the lock: fcntl locks do not conflict within one process.
    const OtherProcess thunderbird(folder_.File(".parentlock"));
    ASSERT_TRUE(thunderbird.ready());
    EXPECT_EQ(Refusal(backup_), ThunderbirdRunningText(folder_.path().string()));
  }
  ExpectUntouched();
  // The lock file, which the test wrote itself, is the only new name allowed. The list is sorted
  // again to match the order of Names().
  std::vector<std::string> after = before;
  after.push_back(".parentlock");
  std::sort(after.begin(), after.end());
  EXPECT_EQ(folder_.Names(), after);
}

TEST_F(RestoreTest, ANameSwappedForALinkMeanwhileNeverHandsOverAnotherFile) {
  // Another user who controls the folder swaps the backup's name between the
  // file and a link to a file they may not read, as fast as they can.
  const std::string secret = folder_.File("secret");
  WriteBytes(secret, "not theirs to read");
  const std::string spare = folder_.File("spare");
  fs::create_symlink(secret, spare);
  // Declared after the strings it uses, so it is destroyed first: its destructor asks for the stop
  // and joins, also when an ASSERT leaves the test early.
  const std::jthread swapper([&](const std::stop_token& stop) {
    while (!stop.stop_requested()) {
      // The exchange is atomic: the backup's name exists at every moment, as the file or as the
      // link. That is why a missing file is not among the refusals accepted below.
      renameat2(AT_FDCWD, backup_.c_str(), AT_FDCWD, spare.c_str(), RENAME_EXCHANGE);
    }
  });
  int restored = 0;
  int refused = 0;
  for (int i = 0; i < 300; ++i) {
    try {
      RestoreBackup(prefs_, backup_, FrozenClock(kMarchFifth));
      ++restored;
    } catch (const SaveRefused& refusal) {
      EXPECT_NE(std::string(refusal.what()).find("it is not a regular file"), std::string::npos)
          << refusal.what();
      ++refused;
    }
    // Checked after refusals too: a refused restore must not have copied the other file's bytes
    // either.
    ASSERT_NE(ReadBytes(prefs_), "not theirs to read") << "after " << i + 1 << " restores";
  }
  // Both outcomes must have come up, or the loop met only one side of the swap and proved nothing
  // about the race.
  EXPECT_GT(restored, 0);
  EXPECT_GT(refused, 0);
}

TEST_F(RestoreTest, ABackupOfAnotherOwnerThanTheFileIsRefused) {
  if (geteuid() != 0) GTEST_SKIP() << "needs root to give the file to another user";
  // Root restores a user's file: a backup-named file that is not that user's
  // (a hard link to one of root's) is not put into it.
  ASSERT_EQ(chown(prefs_.c_str(), kNobody, kNobody), 0);
  EXPECT_EQ(Refusal(backup_), "Cannot restore \"" + backup_ + "\" to \"" + prefs_ +
                                  "\": it belongs to another user than the file. The file was "
                                  "not changed.");
  ExpectUntouched();
}

TEST_F(RestoreTest, AHugeFileNamedLikeABackupIsNotRead) {
  // Sparse: a quarter of a GiB and a byte, on no disk space.
  const std::string huge = folder_.File("prefs.js.2024-01-02_03-04-06.backup");
  WriteBytes(huge, "");
  // 256 * 2^20 + 1 = 268435457 bytes, one more than the limit, so the refusal starts right above
  // it.
  ASSERT_EQ(truncate(huge.c_str(), (off_t{256} << 20) + 1), 0);

  EXPECT_EQ(Refusal(huge), "Cannot restore \"" + huge + "\" to \"" + prefs_ +
                               "\": it is larger than 256 MiB, more than a preferences file "
                               "holds. The file was not changed.");
  ExpectUntouched();
  // Listed all the same, without its accounts; the other backup with its own.
  const std::vector<BackupDescription> described = DescribeBackups(prefs_);
  ASSERT_EQ(described.size(), 2u);
  // The huge file's stamp ends in 06 and the other's in 05, so it is the newer one and comes
  // first.
  EXPECT_EQ(described[0].entry.path, huge);
  EXPECT_TRUE(described[0].serverNames.empty());
  // The backup's text names one server, server1 of account1.
  EXPECT_EQ(described[1].serverNames.size(), 1u);
}

}  // namespace
}  // namespace quenmarch::test
