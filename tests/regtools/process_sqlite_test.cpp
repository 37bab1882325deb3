// Two programs on the SQLite store's file: a writer waits for another
// program's transaction.

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "probe_process.h"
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
  ASSERT_EQ(sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);

  TProbe writer({"write", "LastFile", "after"});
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
  // A tiny cache spills the change into the journal and the file before the commit.
  ASSERT_EQ(
      sqlite3_exec(
          db, "PRAGMA cache_size=1; BEGIN IMMEDIATE; UPDATE value_data SET data = zeroblob(70000)",
          nullptr, nullptr, nullptr),
      SQLITE_OK);
  ASSERT_TRUE(std::filesystem::exists(StoreFile().string() + "-journal"));

  TProbe writer({"write", "LastFile", "after"});
  std::this_thread::sleep_for(std::chrono::milliseconds(2500));
  EXPECT_FALSE(writer.HasExited()) << "the write gave up during another writer's commit";

  EXPECT_EQ(sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(db);
  EXPECT_EQ(writer.Wait(), 0);
  std::string text;
  ASSERT_TRUE(RegReadValue(kCurrentUserRoot, kProgramKey, "LastFile", text));
  EXPECT_EQ(text, "after");
}

}  // namespace

}  // namespace quenmarch
