// Two programs on the SQLite store's file: the file stays intact, and a writer
// waits for another program's transaction.

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "probe_process.h"
#include "regtools/zorRegyTools.h"
#include "temp_store_posix.h"

namespace {

using SqliteProcessTest = TempStoreFileTest;

// Writers at once leave a file that SQLite finds intact.
TEST_F(SqliteProcessTest, WritersAtOnceLeaveAnIntactFile) {
  std::vector<std::unique_ptr<TProbe>> writers;
  for (const char* name : {"First", "Second", "Third"}) {
    writers.push_back(std::make_unique<TProbe>(std::vector<std::string>{"hammer", name, "150"}));
  }
  for (auto& writer : writers) EXPECT_EQ(writer->Wait(), 0);

  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open_v2(StoreFile().c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
  sqlite3_stmt* check = nullptr;
  ASSERT_EQ(sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &check, nullptr), SQLITE_OK);
  ASSERT_EQ(sqlite3_step(check), SQLITE_ROW);
  EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(check, 0)), "ok");
  sqlite3_finalize(check);
  sqlite3_close(db);
}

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
