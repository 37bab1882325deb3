// Windows: profiles.ini under %APPDATA%\Thunderbird, relative paths written with
// "/" and absolute ones with back slashes, and parent.lock as the sign of a
// running Thunderbird.

#include <gtest/gtest.h>
#include <windows.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "profiles/profile_discovery.h"
#include "profiles/profile_places.h"
#include "tests/support/temp_folder.h"

namespace quenmarch::test {
namespace {

// A helper that uses ASSERT_EQ must return void, and a failure leaves only this helper, not the
// calling test. An empty value removes the variable, as _putenv_s defines it.
void SetVariable(const char* name, const std::string& value) {
  ASSERT_EQ(_putenv_s(name, value.c_str()), 0);
}

TEST(ProfilePlacesWindows, TheFolderIsUnderAppDataUnlessTheVariableNamesOne) {
  // Cleared first, because a value left in the environment would take the place of the APPDATA
  // folder.
  SetVariable(kThunderbirdHomeVariable, "");
  SetVariable("APPDATA", "C:\\Users\\ann\\AppData\\Roaming");
  EXPECT_EQ(ThunderbirdHomeFolders(),
            std::vector<std::string>{"C:\\Users\\ann\\AppData\\Roaming\\Thunderbird"});
  // Used exactly as given: no Thunderbird folder is appended, as it is to APPDATA.
  SetVariable(kThunderbirdHomeVariable, "D:\\Mail");
  EXPECT_EQ(ThunderbirdHomeFolders(), std::vector<std::string>{"D:\\Mail"});
  SetVariable(kThunderbirdHomeVariable, "");
}

// Absolute here means a drive with a back slash or a \\server\share; /home/ann/p has neither and
// gives an empty result, as does Mail\p. Forward slashes in a relative path become back slashes,
// and one at the end of the home is not doubled.
TEST(ProfilePlacesWindows, ResolvesPathLines) {
  struct Case {
    std::string home, path;
    bool isRelative;
    std::string expected;
  };
  const std::vector<Case> cases = {
      {"C:\\A\\Thunderbird", "Profiles/ab.default", true,
       "C:\\A\\Thunderbird\\Profiles\\ab.default"},
      {"C:\\A\\Thunderbird\\", "Profiles\\ab", true, "C:\\A\\Thunderbird\\Profiles\\ab"},
      {"C:\\A", "D:\\Mail\\p", false, "D:\\Mail\\p"},
      {"C:\\A", "\\\\server\\share\\p", false, "\\\\server\\share\\p"},
      {"C:\\A", "Mail\\p", false, ""},
      {"C:\\A", "/home/ann/p", false, ""},
      {"C:\\A", "", true, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(ResolveProfilePath(c.home, c.path, c.isRelative), c.expected);
  }
}

// Covers both ways to write a path in one file: ab.default is relative with forward slashes,
// cd.work is absolute with back slashes. Only cd.work has a lock file.
TEST(ProfilePlacesWindows, ReadsProfilesAndTheirLocks) {
  const TempFolder home;
  const std::string root = home.path().string();
  std::filesystem::create_directories(home.path() / "Profiles" / "ab.default");
  std::filesystem::create_directories(home.path() / "Profiles" / "cd.work");
  WriteBytes(home.File("Profiles/ab.default/prefs.js"), "");
  WriteBytes(home.File("Profiles/cd.work/prefs.js"), "");
  WriteBytes(home.File("Profiles/cd.work/parent.lock"), "");
  WriteBytes(home.File("profiles.ini"),
             "[Profile0]\r\nName=default\r\nIsRelative=1\r\nPath=Profiles/ab.default\r\n"
             "Default=1\r\n"
             "[Profile1]\r\nName=work\r\nIsRelative=0\r\nPath=" +
                 root + "\\Profiles\\cd.work\r\n[General]\r\nVersion=2\r\n");
  // A running Thunderbird keeps parent.lock open without sharing.
  const std::wstring lock = (home.path() / "Profiles" / "cd.work" / "parent.lock").wstring();
  // Share mode 0 makes every other attempt to open the file fail while this handle is open, even
  // from the same process, so no second process is needed.
  const HANDLE held = CreateFileW(lock.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                                  OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(held, INVALID_HANDLE_VALUE);

  const auto profiles = ReadProfilesIn(root);
  // Closed before the first ASSERT that could leave the test early, since an open handle without
  // sharing would keep the temporary folder from being deleted.
  CloseHandle(held);
  ASSERT_EQ(profiles.size(), 2U);
  EXPECT_EQ(profiles[0].folder, root + "\\Profiles\\ab.default");
  EXPECT_EQ(profiles[0].prefsFile, root + "\\Profiles\\ab.default\\prefs.js");
  EXPECT_TRUE(profiles[0].isDefault);
  EXPECT_TRUE(profiles[0].hasPrefs);
  EXPECT_FALSE(profiles[0].running);
  EXPECT_EQ(profiles[1].folder, root + "\\Profiles\\cd.work");
  EXPECT_TRUE(profiles[1].hasPrefs);
  EXPECT_TRUE(profiles[1].running);
  // Closed, the lock file stays and means nothing.
  EXPECT_FALSE(ReadProfilesIn(root)[1].running);
}

}  // namespace
}  // namespace quenmarch::test
