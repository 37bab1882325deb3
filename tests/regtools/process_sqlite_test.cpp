// Two programs on the SQLite store's file: a writer waits for another
// program's transaction.

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>

#include "probe_process.h"
#include "regtools/last_file.h"
#include "regtools/zorRegyTools.h"
#include "temp_store_posix.h"

namespace quenmarch {

namespace {

using SqliteProcessTest = TempStoreFileTest;

// How long a test waits for the other program to start and to report: far
// beyond what a loaded machine needs; running out fails the test.
constexpr auto kReportDeadline = std::chrono::seconds(30);

// Waits until the writer reports a refused lock after waiting at least `waited`
// for the store: it has met the lock and still waits. Fails when its output ends
// first (it gave up, or ended for another reason) or no report comes in time.
testing::AssertionResult WaitedAtLeast(Probe& writer, std::chrono::milliseconds waited) {
  const auto deadline = std::chrono::steady_clock::now() + kReportDeadline;
  const auto left = [&] {
    return std::chrono::ceil<std::chrono::milliseconds>(deadline -
                                                        std::chrono::steady_clock::now());
  };
  while (const std::optional<std::string> line = writer.ReadLine(left())) {
    long long refusedAfter = -1;
    if (std::sscanf(line->c_str(), "refused %lld", &refusedAfter) != 1) {
      return testing::AssertionFailure() << "the writer printed \"" << *line << "\"";
    }
    if (refusedAfter >= waited.count()) return testing::AssertionSuccess();
  }
  if (left().count() <= 0) {
    return testing::AssertionFailure() << "the writer reported no wait of " << waited.count()
                                       << " ms within " << kReportDeadline.count() << " s";
  }
  return testing::AssertionFailure() << "the write ended (exit " << writer.Wait()
                                     << ") before it had waited " << waited.count() << " ms";
}

// A writer that meets another program's open write waits for it to end.
TEST_F(SqliteProcessTest, WriterWaitsForAnotherProgramsTransaction) {
  ASSERT_TRUE(RegWriteString(kCurrentUserRoot, kProgramKey, "LastFile", "before"));
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open_v2(StoreFile().c_str(), &db, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
  // The waiting writer takes a shared lock for a moment at each of its tries;
  // this program's COMMIT then waits for it to pass, as any writer does.
  ASSERT_EQ(sqlite3_busy_timeout(db, 10000), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);

  Probe writer({"write-reporting", "LastFile", "after"});
  EXPECT_TRUE(WaitedAtLeast(writer, std::chrono::milliseconds(0)));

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

  // Half as long again as the second after which a store held with nothing
  // written is given up.
  Probe writer({"write-reporting", "LastFile", "after"});
  EXPECT_TRUE(WaitedAtLeast(writer, std::chrono::milliseconds(1500)));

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
  const auto deadline = std::chrono::steady_clock::now() + kReportDeadline;
  while (!std::filesystem::exists(StoreFile().string() + "-journal")) {
    if (std::chrono::steady_clock::now() > deadline) {
      kill(writer, SIGKILL);
      waitpid(writer, nullptr, 0);
      FAIL() << "the other program wrote no journal in " << kReportDeadline.count() << " s";
    }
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
