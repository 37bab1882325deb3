// Two programs on the SQLite store's file: a writer waits for another
// program's transaction.

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "probe_process.h"
#include "regtools/last_file.h"
#include "regtools/zorRegyTools.h"
#include "temp_store_posix.h"

namespace quenmarch {

namespace {

using SqliteProcessTest = TempStoreFileTest;

// A writer that meets another program's open write waits for it to end.
TEST_F(SqliteProcessTest, WriterWaitsForAnotherProgramsTransaction) {
  ASSERT_TRUE(RegWriteString(kCurrentUserRoot, kProgramKey, "LastFile", "before"));
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open_v2(StoreFile().c_str(), &db, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
  // The waiting writer takes a shared lock for a moment at each of its tries;
  // this program's COMMIT then waits for it to pass, as any writer does.
  ASSERT_EQ(sqlite3_busy_timeout(db, 10000), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);

  Probe writer({"write", "LastFile", "after"});
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  EXPECT_FALSE(writer.HasExited()) << "the write ended while the store was locked";

  EXPECT_EQ(sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(db);
  EXPECT_EQ(writer.Wait(), 0);
  std::string text;
  ASSERT_TRUE(RegReadValue(kCurrentUserRoot, kProgramKey, "LastFile", text));
  EXPECT_EQ(text, "after");
}

// Another writer stalled inside its commit (its journal written, the disk sync
// slow on a loaded machine) holds the store for more than a second without the
// file changing; a writer that overlaps it waits for the commit, not gives up as
// it does before a store held with nothing written.
TEST_F(SqliteProcessTest, WriterWaitsForACommitStalledForSeconds) {
  ASSERT_TRUE(RegWriteString(kCurrentUserRoot, kProgramKey, "LastFile", "before"));
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open_v2(StoreFile().c_str(), &db, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
  // The waiting writer takes a shared lock for a moment at each of its tries;
  // this program's COMMIT then waits for it to pass, as any writer does.
  ASSERT_EQ(sqlite3_busy_timeout(db, 10000), SQLITE_OK);
  // A tiny cache spills the change into the journal and the file before the commit.
  ASSERT_EQ(
      sqlite3_exec(
          db, "PRAGMA cache_size=1; BEGIN IMMEDIATE; UPDATE value_data SET data = zeroblob(70000)",
          nullptr, nullptr, nullptr),
      SQLITE_OK);
  ASSERT_TRUE(std::filesystem::exists(StoreFile().string() + "-journal"));

  Probe writer({"write", "LastFile", "after"});
  std::this_thread::sleep_for(std::chrono::milliseconds(2500));
  EXPECT_FALSE(writer.HasExited()) << "the write gave up during another writer's commit";

  EXPECT_EQ(sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(db);
  EXPECT_EQ(writer.Wait(), 0);
  std::string text;
  ASSERT_TRUE(RegReadValue(kCurrentUserRoot, kProgramKey, "LastFile", text));
  EXPECT_EQ(text, "after");
}

// A program that keeps writing holds the store nearly all the time and changes
// it every few milliseconds, which keeps each store call waiting for up to 20 s.
// The read of the remembered name at start-up gives up after about a second and
// says so in the log.
TEST_F(SqliteProcessTest, TheRememberedNameIsGivenUpAfterASecondOfABusyStore) {
  ASSERT_TRUE(WriteLastFile("/p/prefs.js"));
  const pid_t writer = fork();
  ASSERT_GE(writer, 0);
  if (writer == 0) {
    sqlite3* db = nullptr;
    if (sqlite3_open(StoreFile().c_str(), &db) != SQLITE_OK) _exit(1);
    // One long transaction whose changes spill into the journal and the file.
    sqlite3_exec(db, "PRAGMA cache_size=1; BEGIN EXCLUSIVE", nullptr, nullptr, nullptr);
    for (int i = 0; i < 3000; ++i) {
      sqlite3_exec(db, "UPDATE value_data SET data = randomblob(70000)", nullptr, nullptr, nullptr);
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    _exit(0);
  }
  while (!std::filesystem::exists(StoreFile().string() + "-journal")) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }

  testing::internal::CaptureStderr();
  const auto start = std::chrono::steady_clock::now();
  std::string text;
  const bool read = ReadLastFile(text);
  const auto waited = std::chrono::steady_clock::now() - start;
  const std::string log = testing::internal::GetCapturedStderr();
  kill(writer, SIGKILL);
  waitpid(writer, nullptr, 0);

  EXPECT_FALSE(read);
  // A bound on a hang, not a measure of speed: 20 s and more before.
  EXPECT_LT(waited, std::chrono::seconds(3));
  EXPECT_NE(log.find("the settings store \"" + StoreFile().string() +
                     "\" is held by another program; gave up after"),
            std::string::npos)
      << log;
}

}  // namespace

}  // namespace quenmarch
