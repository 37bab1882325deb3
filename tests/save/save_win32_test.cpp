// The Save on Windows against what other programs and the file system do
// there: Thunderbird holding parent.lock without sharing, a file another
// program holds open with each sharing mode, the read-only attribute, and the
// two replace errors that can leave the target gone (through the replace seam,
// since the system cannot be made to give them).

#include <gtest/gtest.h>
#include <windows.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "prefs/file_error.h"
#include "prefs/win32_text.h"
#include "save/profile_guard.h"
#include "save/replace_calls_win32.h"
#include "save/save_preferences.h"
#include "tests/save/save_test_support.h"
#include "tests/support/other_program_win32.h"

namespace quenmarch::test {
namespace {

// A Save's rows must name the accounts the file holds.
const std::string kAccountLines =
    "user_pref(\"mail.account.account1.server\", \"server1\");\r\n"
    "user_pref(\"mail.account.account2.server\", \"server2\");\r\n";
const std::string kBefore =
    kAccountLines + "user_pref(\"mail.accountmanager.accounts\", \"account1,account2\");\r\n";
const std::string kAfter =
    kAccountLines + "user_pref(\"mail.accountmanager.accounts\", \"account2,account1\");\r\n";
const std::string kBackupName = std::string("prefs.js") + kMarchFifthSuffix;

// What a Save of the folder's prefs.js gave: "saved", or the refusal's or the
// error's text.
std::string SaveOutcome(const std::string& prefs) {
  try {
    SavePreferences(prefs, {"2", "1"}, FrozenClock(kMarchFifth));
  } catch (const std::exception& error) {
    return error.what();
  }
  return "saved";
}

class SaveWin32Test : public testing::Test {
 protected:
  void SetUp() override { WriteBytes(prefs_, kBefore); }

  // The profile was left as it was: the same prefs.js and no backup.
  void ExpectUntouched(const std::vector<std::string>& names) {
    EXPECT_EQ(ReadBytes(prefs_), kBefore);
    EXPECT_EQ(folder_.Names(), names);
  }

  TempFolder folder_;
  const std::string prefs_ = folder_.File("prefs.js");
};

TEST_F(SaveWin32Test, AParentLockHeldWithoutSharingRefusesTheSave) {
  const std::string parentLock = folder_.File("parent.lock");
  {
    const OtherProgramHoldingFile thunderbird(parentLock, "");
    ASSERT_TRUE(thunderbird.ready());
    EXPECT_TRUE(ThunderbirdHoldsProfile(folder_.path().string()));
    EXPECT_EQ(SaveOutcome(prefs_), ThunderbirdRunningText(folder_.path().string()));
    ExpectUntouched({"parent.lock", "prefs.js"});
  }
  // The file stays after Thunderbird ends, and then means nothing.
  EXPECT_FALSE(ThunderbirdHoldsProfile(folder_.path().string()));
  EXPECT_EQ(SaveOutcome(prefs_), "saved");
  EXPECT_EQ(ReadBytes(prefs_), kAfter);
}

struct SharingCase {
  const char* name;
  const char* sharing;  // what the other program lets others do
  bool saved;
  DWORD error;  // the refusal's system reason, when not saved
};

void PrintTo(const SharingCase& c, std::ostream* out) { *out << c.name; }

class SaveSharingTest : public SaveWin32Test, public testing::WithParamInterface<SharingCase> {};

// Refused before any backup is made, unless the holder lets the file be
// replaced; the reading names the system's own reason.
TEST_P(SaveSharingTest, IsRefusedBeforeTheBackupUnlessTheFileMayBeReplaced) {
  const SharingCase& c = GetParam();
  std::string outcome;
  {
    const OtherProgramHoldingFile editor(prefs_, c.sharing);
    ASSERT_TRUE(editor.ready());
    outcome = SaveOutcome(prefs_);
  }
  if (c.saved) {
    EXPECT_EQ(outcome, "saved");
    EXPECT_EQ(ReadBytes(prefs_), kAfter);
    EXPECT_EQ(ReadBytes(folder_.File(kBackupName)), kBefore);
    return;
  }
  EXPECT_NE(outcome.find("\"" + prefs_ + "\""), std::string::npos) << outcome;
  EXPECT_NE(outcome.find(WindowsReason(c.error)), std::string::npos) << outcome;
  ExpectUntouched({"prefs.js"});
}

INSTANTIATE_TEST_SUITE_P(
    Holders, SaveSharingTest,
    testing::Values(SharingCase{"NoSharing", "", false, ERROR_SHARING_VIOLATION},
                    SharingCase{"ReadSharing", "r", false, ERROR_SHARING_VIOLATION},
                    SharingCase{"ReadWriteSharing", "rw", false, ERROR_SHARING_VIOLATION},
                    SharingCase{"ReadWriteDeleteSharing", "rwd", true, 0}),
    [](const testing::TestParamInfo<SharingCase>& row) { return std::string(row.param.name); });

TEST_F(SaveWin32Test, TheReadOnlyAttributeRefusesTheSave) {
  const std::wstring wide = WidePath(prefs_);
  ASSERT_TRUE(SetFileAttributesW(wide.c_str(), FILE_ATTRIBUTE_READONLY));
  const std::string outcome = SaveOutcome(prefs_);
  SetFileAttributesW(wide.c_str(), FILE_ATTRIBUTE_NORMAL);
  EXPECT_NE(outcome, "saved");
  EXPECT_NE(outcome.find("\"" + prefs_ + "\""), std::string::npos) << outcome;
  ExpectUntouched({"prefs.js"});
}

// Replace calls that fail as the documentation says these two errors may: the
// target is gone and the new content is still under its temporary name.
struct ScriptedReplace {
  static inline DWORD replaceError = 0;
  static inline bool moveFails = false;

  static BOOL WINAPI Replace(LPCWSTR replaced, LPCWSTR, LPCWSTR, DWORD, LPVOID, LPVOID) {
    DeleteFileW(replaced);
    SetLastError(replaceError);
    return FALSE;
  }
  static BOOL WINAPI Move(LPCWSTR existing, LPCWSTR target, DWORD flags) {
    if (moveFails) {
      SetLastError(ERROR_ACCESS_DENIED);
      return FALSE;
    }
    return MoveFileExW(existing, target, flags);
  }
};

class ReplaceErrorTest : public SaveWin32Test, public testing::WithParamInterface<DWORD> {
 protected:
  void SetUp() override {
    SaveWin32Test::SetUp();
    ScriptedReplace::replaceError = GetParam();
    ScriptedReplace::moveFails = false;
    CurrentReplaceCalls() = {&ScriptedReplace::Replace, &ScriptedReplace::Move};
  }
  void TearDown() override { CurrentReplaceCalls() = {}; }
};

TEST_P(ReplaceErrorTest, TheNewFileIsMovedIntoPlace) {
  EXPECT_EQ(SaveOutcome(prefs_), "saved");
  EXPECT_EQ(ReadBytes(prefs_), kAfter);
  EXPECT_EQ(folder_.Names(), (std::vector<std::string>{"prefs.js", kBackupName}));
}

TEST_P(ReplaceErrorTest, WhenTheMoveFailsTooTheNewFileIsKeptAndNamed) {
  ScriptedReplace::moveFails = true;
  const std::string outcome = SaveOutcome(prefs_);
  // The backup and the kept file, which the message names.
  std::vector<std::string> names = folder_.Names();
  std::erase(names, kBackupName);
  ASSERT_EQ(names.size(), 1u) << outcome;
  EXPECT_EQ(ReadBytes(folder_.File(kBackupName)), kBefore);
  EXPECT_EQ(ReadBytes(folder_.File(names[0])), kAfter);
  EXPECT_NE(outcome.find("\"" + folder_.File(names[0]) + "\""), std::string::npos) << outcome;
  EXPECT_NE(outcome.find(WindowsReason(ERROR_ACCESS_DENIED)), std::string::npos) << outcome;
}

INSTANTIATE_TEST_SUITE_P(Errors, ReplaceErrorTest,
                         testing::Values(ERROR_UNABLE_TO_MOVE_REPLACEMENT,
                                         ERROR_UNABLE_TO_MOVE_REPLACEMENT_2));

}  // namespace
}  // namespace quenmarch::test
