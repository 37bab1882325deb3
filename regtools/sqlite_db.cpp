/*
 * Wraps SQLite's C handles in owning objects: a connection is opened, statements are prepared on
 * it, bound, stepped and read, and a transaction brackets writes. SQLite's failures come back as
 * an empty handle, false or a raw status code, so callers check IsOpen, IsPrepared or IsActive
 * before going on. Statements and transactions use the connection they were given, which must
 * outlive them.
 */
#include "regtools/sqlite_db.h"

#include <sqlite3.h>

namespace quenmarch::regtools {

// sqlite3_close refuses while a statement is still unfinalised, so statements have to go before
// their connection.
void SqliteConnection::Closer::operator()(sqlite3* db) const noexcept { sqlite3_close(db); }

SqliteConnection::SqliteConnection(const std::string& path, int flags) {
  sqlite3* db = nullptr;
  const int status = sqlite3_open_v2(path.c_str(), &db, flags, nullptr);
  // sqlite3_open_v2 may hand out a handle even when it fails.
  std::unique_ptr<sqlite3, Closer> owned(db);
  // Otherwise owned closes the handle on leaving, and db_ stays null for IsOpen to report.
  if (status == SQLITE_OK) db_ = std::move(owned);
}

bool SqliteConnection::Execute(const char* sql) const {
  return sqlite3_exec(db_.get(), sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

void SqliteStatement::Finalizer::operator()(sqlite3_stmt* stmt) const noexcept {
  sqlite3_finalize(stmt);
}

SqliteStatement::SqliteStatement(const SqliteConnection& db, const char* sql) {
  sqlite3_stmt* stmt = nullptr;
  // With -1 the text is read up to its NUL; only the first statement in it is compiled.
  const int status = sqlite3_prepare_v2(db.Handle(), sql, -1, &stmt, nullptr);
  std::unique_ptr<sqlite3_stmt, Finalizer> owned(stmt);
  if (status == SQLITE_OK) stmt_ = std::move(owned);
}

// A null destructor is SQLITE_STATIC: the caller keeps the bytes alive.
bool SqliteStatement::BindText(int index, std::string_view text) {
  return sqlite3_bind_text(stmt_.get(), index, text.data(), static_cast<int>(text.size()),
                           nullptr) == SQLITE_OK;
}

bool SqliteStatement::BindBlob(int index, const std::uint8_t* data, std::uint32_t size) {
  // A null pointer would bind NULL, not an empty blob.
  if (size == 0) return sqlite3_bind_zeroblob(stmt_.get(), index, 0) == SQLITE_OK;
  return sqlite3_bind_blob64(stmt_.get(), index, data, size, nullptr) == SQLITE_OK;
}

bool SqliteStatement::BindInt(int index, std::int64_t value) {
  return sqlite3_bind_int64(stmt_.get(), index, value) == SQLITE_OK;
}

int SqliteStatement::Step() { return sqlite3_step(stmt_.get()); }

// Columns count from 0, whereas the bind indexes count from 1.
std::int64_t SqliteStatement::ColumnInt(int column) const {
  return sqlite3_column_int64(stmt_.get(), column);
}

// SQLite owns the bytes: they last only until the next step or the finalising, and an empty blob
// gives null.
const std::uint8_t* SqliteStatement::ColumnBlob(int column) const {
  return static_cast<const std::uint8_t*>(sqlite3_column_blob(stmt_.get(), column));
}

std::uint32_t SqliteStatement::ColumnBytes(int column) const {
  return static_cast<std::uint32_t>(sqlite3_column_bytes(stmt_.get(), column));
}

SqliteTransaction::SqliteTransaction(const SqliteConnection& db)
    : db_(db), active_(db.Execute("BEGIN IMMEDIATE")) {}

SqliteTransaction::~SqliteTransaction() {
  if (active_) db_.Execute("ROLLBACK");
}

bool SqliteTransaction::Commit() {
  // A failed COMMIT leaves active_ set, so the destructor still rolls back.
  if (!active_ || !db_.Execute("COMMIT")) return false;
  active_ = false;
  return true;
}

}  // namespace quenmarch::regtools
