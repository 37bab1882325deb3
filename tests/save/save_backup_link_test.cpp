// The backup made as a second link to the file the Save read: the old bytes
// and the old time stamp without a byte written; a copy where no link can be
// made or the file is no longer the one read.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <vector>

#include "save/save_preferences.h"
#include "tests/save/link_calls_override.h"
#include "tests/save/save_test_support.h"

namespace quenmarch::test {
namespace {

const std::string kPrefs =
    "user_pref(\"mail.account.account1.server\", \"server1\");\n"
    "user_pref(\"mail.account.account2.server\", \"server2\");\n"
    "user_pref(\"mail.accountmanager.accounts\", \"account1,account2\");\n";
const std::string kSaved =
    "user_pref(\"mail.account.account1.server\", \"server1\");\r\n"
    "user_pref(\"mail.account.account2.server\", \"server2\");\r\n"
    "user_pref(\"mail.accountmanager.accounts\", \"account2,account1\");\r\n";

// 1 January 2020, 12:00:00.5 UTC: a time no Save writes.
constexpr timespec kOldTime{1577880000, 500000000};

struct stat StatOf(const std::string& path) {
  struct stat status {};
  EXPECT_EQ(stat(path.c_str(), &status), 0) << path;
  return status;
}

void SetOldTime(const std::string& path) {
  const timespec times[2] = {kOldTime, kOldTime};
  ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
}

TEST(SaveBackupLink, TheBackupIsTheFileAsItWasWithItsTimeStamp) {
  TempFolder folder;
  const std::string prefs = folder.File("prefs.js");
  WriteBytes(prefs, kPrefs);
  SetOldTime(prefs);
  const ino_t before = StatOf(prefs).st_ino;

  const std::string backup = SavePreferences(prefs, {"2", "1"}, FrozenClock(kMarchFifth));

  EXPECT_EQ(backup, prefs + kMarchFifthSuffix);
  EXPECT_EQ(ReadBytes(prefs), kSaved);
  EXPECT_EQ(ReadBytes(backup), kPrefs);
  const struct stat linked = StatOf(backup);
  EXPECT_EQ(linked.st_ino, before);
  EXPECT_EQ(linked.st_nlink, 1u);  // the file itself is a new one
  EXPECT_EQ(linked.st_mtim.tv_sec, kOldTime.tv_sec);
  EXPECT_EQ(linked.st_mtim.tv_nsec, kOldTime.tv_nsec);
  EXPECT_NE(StatOf(prefs).st_ino, before);
}

int g_linkError = 0;
int FailingLink(const char*, const char*) {
  errno = g_linkError;
  return -1;
}

TEST(SaveBackupLink, WhereNoLinkCanBeMadeTheBackupIsACopy) {
  const LinkCallsOverride noLinks(&FailingLink);
  // A FAT disk, another device, too many links, no links at all, no permission.
  for (const int error : {EPERM, EXDEV, EMLINK, EOPNOTSUPP, ENOSYS, EACCES}) {
    SCOPED_TRACE(error);
    g_linkError = error;
    TempFolder folder;
    const std::string prefs = folder.File("prefs.js");
    WriteBytes(prefs, kPrefs);
    const ino_t before = StatOf(prefs).st_ino;

    const std::string backup = SavePreferences(prefs, {"2", "1"}, FrozenClock(kMarchFifth));

    EXPECT_EQ(backup, prefs + kMarchFifthSuffix);
    EXPECT_EQ(ReadBytes(prefs), kSaved);
    EXPECT_EQ(ReadBytes(backup), kPrefs);
    EXPECT_NE(StatOf(backup).st_ino, before);
    EXPECT_EQ(folder.Names(),
              (std::vector<std::string>{"prefs.js", std::string("prefs.js") + kMarchFifthSuffix}));
  }
}

TEST(SaveBackupLink, AFileWithAnotherNameIsBackedUpAsACopy) {
  // A write through the other name would otherwise change the backup.
  TempFolder folder;
  const std::string prefs = folder.File("prefs.js");
  WriteBytes(prefs, kPrefs);
  ASSERT_EQ(link(prefs.c_str(), folder.File("elsewhere.js").c_str()), 0);

  const std::string backup = SavePreferences(prefs, {"2", "1"}, FrozenClock(kMarchFifth));

  EXPECT_EQ(ReadBytes(backup), kPrefs);
  EXPECT_EQ(StatOf(backup).st_nlink, 1u);
  EXPECT_EQ(StatOf(folder.File("elsewhere.js")).st_nlink, 1u);
  EXPECT_EQ(ReadBytes(prefs), kSaved);
}

// What another program does to the file between the Save's read and its
// replace, here at the moment of the backup's link.
enum class Change { kReplacedByRename, kWrittenInPlace, kTouched };
std::string g_prefs;
Change g_change = Change::kReplacedByRename;
const std::string kChanged = kPrefs + "user_pref(\"written.meanwhile\", 1);\n";
int LinkAfterAChange(const char* existing, const char* name) {
  switch (g_change) {
    case Change::kReplacedByRename:
      WriteBytes(g_prefs + ".new", kChanged);
      rename((g_prefs + ".new").c_str(), g_prefs.c_str());
      break;
    case Change::kWrittenInPlace:
      WriteBytes(g_prefs, kChanged);
      break;
    case Change::kTouched:
      SetOldTime(g_prefs);
      break;
  }
  return link(existing, name);
}

TEST(SaveBackupLink, AFileChangedSinceTheReadIsLeftAsTheOtherProgramMadeIt) {
  const LinkCallsOverride changing(&LinkAfterAChange);
  for (const Change change :
       {Change::kReplacedByRename, Change::kWrittenInPlace, Change::kTouched}) {
    SCOPED_TRACE(static_cast<int>(change));
    g_change = change;
    TempFolder folder;
    g_prefs = folder.File("prefs.js");
    WriteBytes(g_prefs, kPrefs);
    const std::string other = change == Change::kTouched ? kPrefs : kChanged;

    EXPECT_THROW(SavePreferences(g_prefs, {"2", "1"}, FrozenClock(kMarchFifth)),
                 FileChangedSinceOpened);

    // The other program's version stays, and the version read is kept as a copy.
    EXPECT_EQ(ReadBytes(g_prefs), other);
    const std::string backup = g_prefs + kMarchFifthSuffix;
    EXPECT_EQ(ReadBytes(backup), kPrefs);
    EXPECT_EQ(StatOf(backup).st_nlink, 1u);
    EXPECT_EQ(folder.Names(),
              (std::vector<std::string>{"prefs.js", std::string("prefs.js") + kMarchFifthSuffix}));
  }
}

// Whether, when the Save links its backup, the file still has a second name.
std::string g_leftover;
bool g_leftoverWasLinked = false;
int LinkNoticingTheLeftover(const char* existing, const char* name) {
  g_leftoverWasLinked = StatOf(g_leftover).st_ino == StatOf(existing).st_ino;
  return link(existing, name);
}

TEST(SaveBackupLink, ABackupLeftAsASecondNameOfTheFileBecomesItsOwnCopyFirst) {
  // What a Save killed between its link and its rename leaves: an in-place
  // write into the file would change that backup as well.
  const LinkCallsOverride noticing(&LinkNoticingTheLeftover);
  TempFolder folder;
  const std::string prefs = folder.File("prefs.js");
  WriteBytes(prefs, kPrefs);
  SetOldTime(prefs);
  g_leftover = folder.File("prefs.js.2024-03-05_14-07-08.backup");
  ASSERT_EQ(link(prefs.c_str(), g_leftover.c_str()), 0);

  const std::string backup = SavePreferences(prefs, {"2", "1"}, FrozenClock(kMarchFifth));

  EXPECT_FALSE(g_leftoverWasLinked);
  EXPECT_EQ(ReadBytes(g_leftover), kPrefs);
  EXPECT_EQ(StatOf(g_leftover).st_nlink, 1u);
  // With the second name gone, the Save's own backup is a link again.
  EXPECT_EQ(StatOf(backup).st_mtim.tv_sec, kOldTime.tv_sec);
  EXPECT_EQ(ReadBytes(backup), kPrefs);
  EXPECT_EQ(ReadBytes(prefs), kSaved);
  EXPECT_EQ(folder.Names().size(), 3u);
}

}  // namespace
}  // namespace quenmarch::test
