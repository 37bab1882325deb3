// Windows: a profile under a user folder named outside ASCII, as in
// C:\Users\Jürgen or C:\Users\Иван, is found, proposed, listed as usable, saved,
// and its backups are listed and put back. The library's narrow path calls read
// such names in the ANSI code page and miss every file there.

#include <gtest/gtest.h>
#include <windows.h>

#include <filesystem>
#include <string>
#include <vector>

#include "prefs/path_text.h"
#include "prefs/win32_text.h"
#include "profiles/profile_discovery.h"
#include "profiles/profile_offer.h"
#include "profiles/profile_places.h"
#include "save/backups.h"
#include "save/save_preferences.h"
#include "tests/support/frozen_clock.h"
#include "tests/support/temp_folder.h"

namespace quenmarch::test {
namespace {

const std::string kAccounts =
    "user_pref(\"mail.account.account1.server\", \"server1\");\r\n"
    "user_pref(\"mail.account.account2.server\", \"server2\");\r\n"
    "user_pref(\"mail.server.server1.name\", \"Home\");\r\n"
    "user_pref(\"mail.server.server2.name\", \"Work\");\r\n";
const std::string kBefore =
    kAccounts + "user_pref(\"mail.accountmanager.accounts\", \"account1,account2\");\r\n";
const std::string kAfter =
    kAccounts + "user_pref(\"mail.accountmanager.accounts\", \"account2,account1\");\r\n";

// Sets an environment variable through the wide call, as Windows keeps it, and
// puts the old value back when it goes.
class WideEnvironment {
 public:
  WideEnvironment(const char* name, const std::string& value) : name_(WidePath(name)) {
    std::wstring old(32767, L'\0');
    const DWORD size = GetEnvironmentVariableW(name_.c_str(), old.data(), 32767);
    if (size > 0) old_ = old.substr(0, size);
    had_ = size > 0;
    SetEnvironmentVariableW(name_.c_str(), value.empty() ? nullptr : WidePath(value).c_str());
  }
  WideEnvironment(const WideEnvironment&) = delete;
  WideEnvironment& operator=(const WideEnvironment&) = delete;
  ~WideEnvironment() { SetEnvironmentVariableW(name_.c_str(), had_ ? old_.c_str() : nullptr); }

 private:
  std::wstring name_;
  std::wstring old_;
  bool had_ = false;
};

// <temp>\Users\<name>\AppData\Roaming\Thunderbird with one default profile, and
// %APPDATA% pointing there.
class UserFolderTest : public testing::TestWithParam<const char*> {
 protected:
  UserFolderTest()
      : roaming_(folder_.File("Users\\" + std::string(GetParam()) + "\\AppData\\Roaming")),
        profile_(roaming_ + "\\Thunderbird\\Profiles\\ab12.default"),
        prefs_(profile_ + "\\prefs.js"),
        appData_("APPDATA", roaming_),
        home_(kThunderbirdHomeVariable, "") {
    std::filesystem::create_directories(PathFromUtf8(profile_));
    WriteBytes(roaming_ + "\\Thunderbird\\profiles.ini",
               "[Profile0]\r\nName=default\r\nIsRelative=1\r\nPath=Profiles/ab12.default\r\n"
               "Default=1\r\n\r\n[General]\r\nStartWithLastProfile=1\r\nVersion=2\r\n");
    WriteBytes(prefs_, kBefore);
  }

  TempFolder folder_;
  const std::string roaming_;
  const std::string profile_;
  const std::string prefs_;
  const WideEnvironment appData_;
  const WideEnvironment home_;
};

TEST_P(UserFolderTest, TheProfileIsFoundProposedAndListedAsUsable) {
  const std::vector<ThunderbirdProfile> profiles = FindThunderbirdProfiles();
  ASSERT_EQ(profiles.size(), 1U);
  EXPECT_EQ(profiles[0].folder, profile_);
  EXPECT_EQ(profiles[0].prefsFile, prefs_);
  EXPECT_TRUE(profiles[0].hasPrefs);
  EXPECT_TRUE(profiles[0].isDefault);

  const std::vector<ThunderbirdProfile> offered = ProfilesToOffer();
  EXPECT_EQ(FirstStartPrefsFile(offered), prefs_);
  ASSERT_EQ(offered.size(), 1U);
  EXPECT_EQ(ProfileMenuText(offered[0]), "default (default)");
}

TEST_P(UserFolderTest, ASaveItsBackupsAndARestoreUseTheFolder) {
  const std::string backup =
      SavePreferences(prefs_, {"2", "1"}, FrozenClock({2024, 3, 5, 14, 7, 9}));
  EXPECT_EQ(backup, prefs_ + ".2024-03-05_14-07-09.backup");
  EXPECT_EQ(ReadBytes(prefs_), kAfter);
  EXPECT_EQ(ReadBytes(backup), kBefore);

  const std::vector<BackupDescription> described = DescribeBackups(prefs_);
  ASSERT_EQ(described.size(), 1U);
  EXPECT_EQ(described[0].entry.path, backup);
  EXPECT_EQ(described[0].serverNames, (std::vector<std::string>{"Home", "Work"}));
  EXPECT_FALSE(described[0].sameAsFile);

  // By its bare name, as the window and the command line give it.
  const std::string name = Utf8FromPath(PathFromUtf8(backup).filename());
  const std::string second = RestoreBackup(prefs_, name, FrozenClock({2024, 3, 5, 14, 8, 0}));
  EXPECT_EQ(second, prefs_ + ".2024-03-05_14-08-00.backup");
  EXPECT_EQ(ReadBytes(prefs_), kBefore);
  EXPECT_EQ(ReadBytes(second), kAfter);
  EXPECT_EQ(ListBackups(prefs_).size(), 2U);
}

INSTANTIATE_TEST_SUITE_P(Names, UserFolderTest,
                         testing::Values("J\xC3\xBCrgen", "\xD0\x98\xD0\xB2\xD0\xB0\xD0\xBD"),
                         [](const testing::TestParamInfo<const char*>& param) {
                           return param.index == 0 ? std::string("Latin") : std::string("Cyrillic");
                         });

}  // namespace
}  // namespace quenmarch::test
