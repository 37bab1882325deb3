/*
 * Keeps start-up tests away from the user's own settings by pointing the store, HOME and
 * XDG_CONFIG_HOME into the test's folder. The StartupTest constructor does this before the members
 * of a derived fixture are built, so a window held as a member already sees the redirected store.
 * StoreLastFile seeds the remembered name before a start, and StoredLastFile reads back what the
 * program left.
 */
#include "tests/app/startup_fixture.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <stdexcept>

#include "regtools/zorRegyTools.h"

namespace quenmarch::test {
namespace {

constexpr const char* kSettingsKey = "\\Software\\Valdrenco Software\\Ostravane\\Thunderbird\\";

}  // namespace

std::string SampleProfilePath() { return QUENMARCH_SOURCE_DIR "/examples/profile/prefs.js"; }

std::string AppDataPath(const std::string& name) { return QUENMARCH_TEST_DATA_DIR "/app/" + name; }

void CopyFile(const std::string& from, const std::string& to) {
  std::filesystem::copy_file(from, to, std::filesystem::copy_options::overwrite_existing);
}

void SetLocalWriteTime(const std::string& path, int year, int month, int day, int hour) {
  std::tm local{};
  // tm counts years from 1900 and months from 0: December 1979 becomes 79 and 11.
  local.tm_year = year - 1900;
  local.tm_mon = month - 1;
  local.tm_mday = day;
  local.tm_hour = hour;
  // Lets mktime work out daylight saving, so the hour is the local wall-clock hour.
  local.tm_isdst = -1;
  const timespec times[2] = {{std::mktime(&local), 0}, {std::mktime(&local), 0}};
  if (utimensat(AT_FDCWD, path.c_str(), times, 0) != 0) {
    throw std::runtime_error("utimensat " + path + ": " + std::strerror(errno));
  }
}

void UseStoreIn(const std::string& folder) {
  std::filesystem::create_directories(folder + "/home");
  std::filesystem::create_directories(folder + "/config");
  // The final 1 replaces a value left by an earlier test in the same process.
  setenv("QUENMARCH_REGISTRY", (folder + "/registry.sqlite3").c_str(), 1);
  setenv("HOME", (folder + "/home").c_str(), 1);
  setenv("XDG_CONFIG_HOME", (folder + "/config").c_str(), 1);
  // Thunderbird's profiles are looked for in the home folder only.
  unsetenv("QUENMARCH_THUNDERBIRD_HOME");
}

std::optional<std::string> StoredLastFile() {
  std::string value;
  if (!RegReadValue(kCurrentUserRoot, kSettingsKey, "LastFile", value)) return std::nullopt;
  return value;
}

void StoreLastFile(const std::string& value) {
  if (!RegWriteString(kCurrentUserRoot, kSettingsKey, "LastFile", value)) {
    throw std::runtime_error("could not store LastFile");
  }
}

StartupTest::StartupTest() { UseStoreIn(Folder()); }

std::string StartupTest::Folder() const { return dir_.path().string(); }

}  // namespace quenmarch::test
