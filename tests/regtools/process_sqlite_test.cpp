// Two programs on the SQLite store's file: a writer waits for another
// program's transaction.

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <chrono>
#include <string>
#include <thread>

#include "probe_process.h"
#include "regtools/zorRegyTools.h"
#include "temp_store_posix.h"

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

}  // namespace
