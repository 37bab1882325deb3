/*
 * Builds the POSIX sandbox and lets SQLite check its file. The members are made in the order
 * folder, path, variable and destroyed in reverse, so the variable's guard goes before the folder
 * it points into.
 */
#include "temp_store_posix.h"

#include <sqlite3.h>

namespace quenmarch {

StoreSandbox::StoreSandbox()
    : storeFile_(dir_.path() / "registry.sqlite3"),
      env_("QUENMARCH_REGISTRY", storeFile_.string()) {}

TempStoreTest::TempStoreTest() : sandbox_(std::make_unique<StoreSandbox>()) {}
TempStoreTest::~TempStoreTest() = default;

void TempStoreTest::ExpectStoreIntact() const {
  sqlite3* db = nullptr;
  // Read-only, so a missing store file fails here instead of being created empty.
  ASSERT_EQ(sqlite3_open_v2(Sandbox().StoreFile().c_str(), &db, SQLITE_OPEN_READONLY, nullptr),
            SQLITE_OK);
  sqlite3_stmt* check = nullptr;
  EXPECT_EQ(sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &check, nullptr), SQLITE_OK);
  // The check answers with rows of text: a single "ok" for a sound file, else the problems found.
  EXPECT_EQ(sqlite3_step(check), SQLITE_ROW);
  EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(check, 0)), "ok");
  sqlite3_finalize(check);
  sqlite3_close(db);
}

}  // namespace quenmarch
