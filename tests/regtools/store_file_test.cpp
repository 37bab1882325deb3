// The SQLite store's file: where it lives, what it refuses to touch.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "regtools/key_store.h"
#include "regtools/reg_constants.h"
#include "regtools/zorRegyTools.h"
#include "temp_store_posix.h"
#include "tests/support/nobody.h"

namespace quenmarch {

using namespace std::string_literals;
using namespace regtools;
namespace fs = std::filesystem;

namespace {

std::vector<fs::path> FilesIn(const fs::path& dir) {
  std::vector<fs::path> files;
  for (const auto& entry : fs::directory_iterator(dir)) files.push_back(entry.path().filename());
  return files;
}

TEST(StoreLocation, FollowsTheEnvironment) {
  test::TempFolder dir;
  const fs::path xdg = dir.path() / "xdg";
  const fs::path home = dir.path() / "home";
  test::ScopedEnvironment homeEnv("HOME", home.string());
  test::ScopedEnvironment noOverride("QUENMARCH_REGISTRY", std::nullopt);
  {
    test::ScopedEnvironment config("XDG_CONFIG_HOME", xdg.string());
    ASSERT_TRUE(RegWriteString(kCurrentUserRoot, kProgramKey, "LastFile", "a"));
    EXPECT_TRUE(fs::is_regular_file(xdg / "quenmarch" / "registry.sqlite3"));
  }
  // Unset, empty or relative: the base directory rules fall back to HOME.
  for (const std::optional<std::string>& config :
       {std::optional<std::string>(), std::optional<std::string>(""),
        std::optional<std::string>("relative/dir")}) {
    test::ScopedEnvironment configEnv("XDG_CONFIG_HOME", config);
    ASSERT_TRUE(RegWriteString(kCurrentUserRoot, kProgramKey, "LastFile", "b"));
    EXPECT_TRUE(fs::is_regular_file(home / ".config" / "quenmarch" / "registry.sqlite3"));
  }
  EXPECT_FALSE(fs::exists("relative"));
  const fs::path named = dir.path() / "elsewhere" / "store.db";
  test::ScopedEnvironment override("QUENMARCH_REGISTRY", named.string());
  ASSERT_TRUE(RegWriteString(kCurrentUserRoot, kProgramKey, "LastFile", "c"));
  EXPECT_TRUE(fs::is_regular_file(named));
  std::string text;
  ASSERT_TRUE(RegReadValue(kCurrentUserRoot, kProgramKey, "LastFile", text));
  EXPECT_EQ(text, "c");
}

TEST(StoreLocation, ReadingCreatesNeitherFileNorFolder) {
  test::TempFolder dir;
  test::ScopedEnvironment homeEnv("HOME", (dir.path() / "home").string());
  test::ScopedEnvironment config("XDG_CONFIG_HOME", std::nullopt);
  test::ScopedEnvironment noOverride("QUENMARCH_REGISTRY", std::nullopt);
  std::string text = "unchanged";
  EXPECT_FALSE(RegReadValue(kCurrentUserRoot, kProgramKey, "LastFile", text));
  EXPECT_EQ(text, "unchanged");
  EXPECT_TRUE(FilesIn(dir.path()).empty());
}

using StoreFileTest = TempStoreFileTest;

TEST_F(StoreFileTest, FileOfAnotherKindIsNeverTouched) {
  std::string noise(4096, '\0');
  for (std::size_t i = 0; i < noise.size(); ++i) noise[i] = static_cast<char>((i * 7919) % 251);
  const std::vector<std::pair<const char*, std::string>> contents = {
      {"text", "user_pref(\"mail.accountmanager.accounts\", \"account1\");\n"},
      {"noise", noise},
      {"damaged database", "SQLite format 3\0"s + noise},
  };
  for (const auto& [label, bytes] : contents) {
    test::WriteBytes(StoreFile(), bytes);
    std::string text = "unchanged";
    EXPECT_FALSE(RegReadValue(kCurrentUserRoot, kProgramKey, "LastFile", text)) << label;
    EXPECT_FALSE(RegWriteString(kCurrentUserRoot, kProgramKey, "LastFile", "x")) << label;
    EXPECT_FALSE(RegWriteValue(kCurrentUserRoot, kProgramKey, "LastFile", "x",
                               TRegValueKind::rvkMultiString))
        << label;
    EXPECT_EQ(text, "unchanged");
    EXPECT_EQ(test::ReadBytes(StoreFile()), bytes) << label;
    EXPECT_EQ(FilesIn(Dir()), std::vector<fs::path>{"registry.sqlite3"}) << label;
  }
}

TEST_F(StoreFileTest, ForeignDatabaseIsNeverTouched) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(StoreFile().c_str(), &db), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(db, "CREATE TABLE accounts(name TEXT); INSERT INTO accounts VALUES('a')",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
  sqlite3_close(db);
  const std::string before = test::ReadBytes(StoreFile());
  std::string text;
  EXPECT_FALSE(RegReadValue(kCurrentUserRoot, kProgramKey, "LastFile", text));
  EXPECT_FALSE(RegWriteString(kCurrentUserRoot, kProgramKey, "LastFile", "x"));
  EXPECT_EQ(test::ReadBytes(StoreFile()), before);
}

// An empty file is an empty SQLite database with nothing in it to lose, as a
// first writer stopped before its commit leaves it.
TEST_F(StoreFileTest, EmptyFileBecomesTheStore) {
  test::WriteBytes(StoreFile(), "");
  ASSERT_TRUE(RegWriteString(kCurrentUserRoot, kProgramKey, "LastFile", "x"));
  std::string text;
  ASSERT_TRUE(RegReadValue(kCurrentUserRoot, kProgramKey, "LastFile", text));
  EXPECT_EQ(text, "x");
}

TEST_F(StoreFileTest, FolderThatCannotBeMadeFailsTheWrite) {
  test::WriteBytes(Dir() / "file", "not a folder");
  test::ScopedEnvironment below("QUENMARCH_REGISTRY",
                                (Dir() / "file" / "registry.sqlite3").string());
  EXPECT_FALSE(RegWriteString(kCurrentUserRoot, kProgramKey, "LastFile", "x"));
  EXPECT_EQ(test::ReadBytes(Dir() / "file"), "not a folder");
}

// Runs the routines in a child as an unprivileged user, since root reads any
// file whatever its mode. The child's exit status says what it found.
int RunUnprivileged(const fs::path& file) {
  const pid_t pid = fork();
  if (pid == 0) {
    if (geteuid() == 0 && !quenmarch::test::BecomeNobody()) _exit(10);
    const int fd = open(file.c_str(), O_RDONLY);
    if (fd >= 0) _exit(11);  // readable after all: the test would prove nothing
    std::string text = "unchanged";
    if (RegReadValue(kCurrentUserRoot, kProgramKey, "LastFile", text)) _exit(12);
    if (text != "unchanged") _exit(13);
    if (RegWriteString(kCurrentUserRoot, kProgramKey, "LastFile", "x")) _exit(14);
    _exit(0);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST_F(StoreFileTest, UnreadableFileFailsAndStaysAsItWas) {
  ASSERT_TRUE(RegWriteString(kCurrentUserRoot, kProgramKey, "LastFile", "/home/ann/prefs.js"));
  const std::string before = test::ReadBytes(StoreFile());
  // The folder lets the other user reach the file; the file itself does not.
  fs::permissions(Dir(), fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                             fs::perms::others_read | fs::perms::others_exec);
  fs::permissions(StoreFile(), fs::perms::none);
  EXPECT_EQ(RunUnprivileged(StoreFile()), 0);
  fs::permissions(StoreFile(), fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_EQ(test::ReadBytes(StoreFile()), before);
}

TEST_F(StoreFileTest, NamesIgnoreAsciiCaseOnly) {
  ASSERT_TRUE(RegWriteString(kCurrentUserRoot, "\\Caf\xC3\xA9\\K", "N\xC3\xA4me", "lower"));
  ASSERT_TRUE(RegWriteString(kCurrentUserRoot, "\\CAF\xC3\xA9\\k", "n\xC3\x84ME", "upper"));
  std::string text;
  ASSERT_TRUE(RegReadValue(kCurrentUserRoot, "\\caf\xC3\xA9\\K", "N\xC3\xA4ME", text));
  EXPECT_EQ(text, "lower");
  ASSERT_TRUE(RegReadValue(kCurrentUserRoot, "\\caf\xC3\xA9\\K", "n\xC3\x84me", text));
  EXPECT_EQ(text, "upper");
}

// The store takes paths as the registry does, so the accessor must do the
// leading-backslash handling itself.
TEST_F(StoreFileTest, StoreTakesPathsAsTheRegistryDoes) {
  auto store = MakePlatformKeyStore();
  const KeyHandle root = RootKeyHandle(kCurrentUserRoot);
  KeyHandle key = 0;
  EXPECT_EQ(store->CreateKey(root, "\\Software", kKeyAllAccess, key), kStoreBadPathname);
  EXPECT_EQ(store->CreateKey(root, "Software\\\\Twice", kKeyAllAccess, key), kStoreBadPathname);
  EXPECT_FALSE(fs::exists(StoreFile()));
  ASSERT_EQ(store->CreateKey(root, "Software\\", kKeyAllAccess, key), kStoreSuccess);
  EXPECT_EQ(store->CloseKey(key), kStoreSuccess);
  EXPECT_EQ(store->CloseKey(key), kStoreInvalidHandle);
  ASSERT_EQ(store->OpenKey(root, "software", kKeyRead, key), kStoreSuccess);
  store->CloseKey(key);
  // Only the per-user root is kept here.
  EXPECT_NE(store->CreateKey(RootKeyHandle(RootKeyId{0x80000002u}), "Software", kKeyAllAccess, key),
            kStoreSuccess);
  EXPECT_FALSE(RegWriteString(RootKeyId{0x80000002u}, "Software", "v", "x"));
}

// Another program holding the store (an sqlite3 shell inside a transaction):
// the read and the write at start-up each give up after about a second instead
// of waiting ten seconds per try (three tries for the read).
TEST_F(StoreFileTest, AStoreHeldByAnotherProgramCostsAboutASecondPerCall) {
  ASSERT_TRUE(RegWriteString(kCurrentUserRoot, kProgramKey, "LastFile", "/p/prefs.js"));
  sqlite3* holder = nullptr;
  ASSERT_EQ(sqlite3_open(StoreFile().c_str(), &holder), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(holder, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);

  const auto start = std::chrono::steady_clock::now();
  std::string text;
  EXPECT_FALSE(RegReadValue(kCurrentUserRoot, kProgramKey, "LastFile", text));
  EXPECT_FALSE(RegWriteString(kCurrentUserRoot, kProgramKey, "LastFile", "/q/prefs.js"));
  const auto waited = std::chrono::steady_clock::now() - start;
  // A bound on a hang, not a measure of speed: 40 s before, about 2 s now.
  EXPECT_LT(waited, std::chrono::seconds(6));

  sqlite3_exec(holder, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(holder);
  ASSERT_TRUE(RegReadValue(kCurrentUserRoot, kProgramKey, "LastFile", text));
  EXPECT_EQ(text, "/p/prefs.js");
}

// A writer killed inside its transaction leaves a hot journal; the next read
// rolls it back and finds the last committed value.
TEST_F(StoreFileTest, AReadAfterAKilledWriterFindsTheLastCommittedValue) {
  ASSERT_TRUE(RegWriteString(kCurrentUserRoot, kProgramKey, "LastFile", "/p/prefs.js"));
  const pid_t writer = fork();
  ASSERT_GE(writer, 0);
  if (writer == 0) {
    sqlite3* db = nullptr;
    if (sqlite3_open(StoreFile().c_str(), &db) != SQLITE_OK) _exit(1);
    // A tiny cache spills the change into the file before the commit.
    sqlite3_exec(
        db, "PRAGMA cache_size=1; BEGIN IMMEDIATE; UPDATE value_data SET data = zeroblob(70000)",
        nullptr, nullptr, nullptr);
    _exit(0);  // killed before COMMIT: the journal stays
  }
  int status = 0;
  waitpid(writer, &status, 0);
  ASSERT_TRUE(fs::exists(StoreFile().string() + "-journal"));

  std::string text;
  ASSERT_TRUE(RegReadValue(kCurrentUserRoot, kProgramKey, "LastFile", text));
  EXPECT_EQ(text, "/p/prefs.js");
  EXPECT_FALSE(fs::exists(StoreFile().string() + "-journal"));
}

// A pipe in the store's place is no store: nothing reads from it or waits.
TEST_F(StoreFileTest, APipeInTheStoresPlaceFailsAtOnce) {
  ASSERT_EQ(mkfifo(StoreFile().c_str(), 0600), 0);
  std::string text;
  EXPECT_FALSE(RegReadValue(kCurrentUserRoot, kProgramKey, "LastFile", text));
  EXPECT_FALSE(RegWriteString(kCurrentUserRoot, kProgramKey, "LastFile", "x"));
  EXPECT_TRUE(fs::is_fifo(StoreFile()));
}

}  // namespace

}  // namespace quenmarch
