#include "regtools/store_database.h"

#include <sqlite3.h>

#include <system_error>

namespace regtools {
namespace {

// "QMRG" in the header marks a file as this store.
constexpr std::int64_t kApplicationId = 0x514D5247;
constexpr std::int64_t kSchemaVersion = 1;
// Long enough for another program's write to finish; short enough that a
// stuck lock ends in a clean failure.
constexpr int kBusyTimeoutMs = 10000;

constexpr const char* kCreateSchema =
    "CREATE TABLE keys(path TEXT NOT NULL PRIMARY KEY COLLATE NOCASE);"
    "CREATE TABLE value_data(key_path TEXT NOT NULL COLLATE NOCASE,"
    " name TEXT NOT NULL COLLATE NOCASE, type INTEGER NOT NULL, data BLOB NOT NULL,"
    " PRIMARY KEY(key_path, name));"
    "PRAGMA application_id = 1364021831;"
    "PRAGMA user_version = 1;";
static_assert(kApplicationId == 1364021831);

std::optional<std::int64_t> QueryNumber(const TSqliteConnection& db, const char* sql) {
  TSqliteStatement statement(db, sql);
  if (!statement.IsPrepared() || statement.Step() != SQLITE_ROW) return std::nullopt;
  return statement.ColumnInt(0);
}

bool HasStoreSchema(const TSqliteConnection& db) {
  return QueryNumber(db, "PRAGMA application_id") == kApplicationId &&
         QueryNumber(db, "PRAGMA user_version") == kSchemaVersion;
}

bool IsEmptyDatabase(const TSqliteConnection& db) {
  return QueryNumber(db, "PRAGMA application_id") == 0 &&
         QueryNumber(db, "PRAGMA user_version") == 0 &&
         QueryNumber(db, "SELECT count(*) FROM sqlite_master") == 0;
}

bool Open(const std::filesystem::path& file, int flags, std::optional<TSqliteConnection>& db) {
  db.emplace(file.string(), flags);
  if (!db->IsOpen() || sqlite3_busy_timeout(db->Handle(), kBusyTimeoutMs) != SQLITE_OK) {
    db.reset();
    return false;
  }
  return true;
}

}  // namespace

TStoreStatus OpenStoreForReading(const std::filesystem::path& file,
                                 std::optional<TSqliteConnection>& db) {
  std::error_code error;
  if (!std::filesystem::exists(file, error)) {
    return error ? kStoreCantOpen : kStoreFileNotFound;
  }
  if (!Open(file, SQLITE_OPEN_READONLY, db)) return kStoreCantOpen;
  if (!HasStoreSchema(*db)) {
    db.reset();
    return kStoreBadDb;
  }
  return kStoreSuccess;
}

TStoreStatus OpenStoreForWriting(const std::filesystem::path& file,
                                 std::optional<TSqliteConnection>& db,
                                 std::optional<TSqliteTransaction>& transaction) {
  std::error_code error;
  const bool exists = std::filesystem::exists(file, error);
  if (error) return kStoreCantOpen;
  if (!exists && file.has_parent_path()) {
    std::filesystem::create_directories(file.parent_path(), error);
    if (error) return kStoreCantWrite;
  }
  // Only a missing file may be created; an existing one is never replaced.
  const int flags = SQLITE_OPEN_READWRITE | (exists ? 0 : SQLITE_OPEN_CREATE);
  if (!Open(file, flags, db)) return kStoreCantOpen;
  transaction.emplace(*db);
  if (transaction->IsActive()) {
    if (HasStoreSchema(*db)) return kStoreSuccess;
    // Checked inside the transaction, so two first writers create it once.
    if (IsEmptyDatabase(*db) && db->Execute(kCreateSchema)) return kStoreSuccess;
  }
  transaction.reset();
  db.reset();
  return kStoreBadDb;
}

}  // namespace regtools
