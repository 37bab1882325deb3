#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace quenmarch::regtools {

// An SQLite connection, closed when it goes.
class SqliteConnection {
 public:
  // Opens the file with the sqlite3_open_v2 flags; null handle on failure.
  SqliteConnection(const std::string& path, int flags);
  bool IsOpen() const noexcept { return db_ != nullptr; }
  sqlite3* Handle() const noexcept { return db_.get(); }
  // Runs statements without results; false on any error.
  bool Execute(const char* sql) const;
  // Keeps what a callback of the connection points to alive as long as it.
  void Attach(std::shared_ptr<void> state) { attached_ = std::move(state); }

 private:
  struct Closer {
    void operator()(sqlite3* db) const noexcept;
  };
  std::shared_ptr<void> attached_;  // declared first: outlives the connection
  std::unique_ptr<sqlite3, Closer> db_;
};

// A prepared statement, finalised when it goes. Bound text and blobs are not
// copied: they must outlive the statement's steps.
class SqliteStatement {
 public:
  SqliteStatement(const SqliteConnection& db, const char* sql);
  bool IsPrepared() const noexcept { return stmt_ != nullptr; }
  bool BindText(int index, std::string_view text);
  bool BindBlob(int index, const std::uint8_t* data, std::uint32_t size);
  bool BindInt(int index, std::int64_t value);
  // SQLITE_ROW, SQLITE_DONE or an error code.
  int Step();
  std::int64_t ColumnInt(int column) const;
  const std::uint8_t* ColumnBlob(int column) const;
  std::uint32_t ColumnBytes(int column) const;

 private:
  struct Finalizer {
    void operator()(sqlite3_stmt* stmt) const noexcept;
  };
  std::unique_ptr<sqlite3_stmt, Finalizer> stmt_;
};

// BEGIN IMMEDIATE, so that a writer waits for the lock up front instead of
// failing when it upgrades; rolled back unless committed.
class SqliteTransaction {
 public:
  explicit SqliteTransaction(const SqliteConnection& db);
  ~SqliteTransaction();
  SqliteTransaction(const SqliteTransaction&) = delete;
  SqliteTransaction& operator=(const SqliteTransaction&) = delete;
  bool IsActive() const noexcept { return active_; }
  bool Commit();

 private:
  const SqliteConnection& db_;
  bool active_ = false;
};

}  // namespace quenmarch::regtools
