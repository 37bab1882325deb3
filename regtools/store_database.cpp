#include "regtools/store_database.h"

#include <sqlite3.h>

#include <chrono>
#include <memory>
#include <string>
#include <system_error>

#include "regtools/debug_output.h"

namespace quenmarch::regtools {
namespace {

// "QMRG" in the header marks a file as this store.
constexpr std::int64_t kApplicationId = 0x514D5247;
constexpr std::int64_t kSchemaVersion = 1;
// A store held by another program (an open sqlite3 shell, a backup tool, a stuck
// network lock) gives up after a second in which nothing moved, so it costs the
// user about a second at start-up and ends in a clean failure. While other
// writers commit, the wait goes on, up to a bound: the file or the journal
// changes, or another writer's journal is there, for a commit under way that a
// loaded machine can stall for seconds in its disk syncs.
constexpr auto kStillFor = std::chrono::milliseconds(1000);
constexpr auto kCommitStillFor = std::chrono::milliseconds(5000);
constexpr auto kWaitAtMost = std::chrono::milliseconds(20000);
constexpr int kPollMs = 5;

// What the busy handler watches of one file: its time stamp and size.
struct FileMark {
  std::filesystem::file_time_type written;
  std::uintmax_t size = 0;
  bool operator==(const FileMark&) const = default;
};

FileMark Mark(const std::filesystem::path& file) {
  std::error_code error;
  FileMark mark;
  mark.written = std::filesystem::last_write_time(file, error);
  if (error) return {};
  mark.size = std::filesystem::file_size(file, error);
  if (error) return {};
  return mark;
}

// The busy handler's memory: when the wait began, when the store last changed.
struct BusyWait {
  sqlite3* db = nullptr;
  std::filesystem::path file;
  std::filesystem::path journal;
  std::chrono::steady_clock::time_point began;
  std::chrono::steady_clock::time_point changed;
  FileMark fileMark;
  FileMark journalMark;
};

// SQLite calls it with the number of earlier calls in this wait; non-zero waits on.
int WaitWhileOthersCommit(void* state, int calls) {
  auto& wait = *static_cast<BusyWait*>(state);
  const auto now = std::chrono::steady_clock::now();
  const FileMark fileMark = Mark(wait.file);
  const FileMark journalMark = Mark(wait.journal);
  const bool changed = fileMark != wait.fileMark || journalMark != wait.journalMark;
  wait.fileMark = fileMark;
  wait.journalMark = journalMark;
  if (calls == 0) {
    wait.began = now;
    wait.changed = now;
  } else if (changed) {
    wait.changed = now;
  }
  // A writer that waits for readers to leave holds the journal itself: it counts
  // only when this connection is not the one writing.
  const bool otherCommits =
      journalMark.size > 0 && sqlite3_txn_state(wait.db, nullptr) != SQLITE_TXN_WRITE;
  const auto stillFor = otherCommits ? kCommitStillFor : kStillFor;
  const auto deadline = StoreWaitLimit::Deadline();
  if (now - wait.changed > stillFor || now - wait.began > kWaitAtMost ||
      (deadline && now >= *deadline)) {
    const auto waited = std::chrono::duration_cast<std::chrono::milliseconds>(now - wait.began);
    WriteDebugOutput("quenmarch: the settings store \"" + wait.file.string() +
                     "\" is held by another program; gave up after " +
                     std::to_string(waited.count()) + " ms");
    return 0;
  }
  sqlite3_sleep(kPollMs);
  return 1;
}

constexpr const char* kCreateSchema =
    "CREATE TABLE keys(path TEXT NOT NULL PRIMARY KEY COLLATE NOCASE);"
    "CREATE TABLE value_data(key_path TEXT NOT NULL COLLATE NOCASE,"
    " name TEXT NOT NULL COLLATE NOCASE, type INTEGER NOT NULL, data BLOB NOT NULL,"
    " PRIMARY KEY(key_path, name));"
    "PRAGMA application_id = 1364021831;"
    "PRAGMA user_version = 1;";
static_assert(kApplicationId == 1364021831);

std::optional<std::int64_t> QueryNumber(const SqliteConnection& db, const char* sql) {
  SqliteStatement statement(db, sql);
  if (!statement.IsPrepared() || statement.Step() != SQLITE_ROW) return std::nullopt;
  return statement.ColumnInt(0);
}

bool HasStoreSchema(const SqliteConnection& db) {
  return QueryNumber(db, "PRAGMA application_id") == kApplicationId &&
         QueryNumber(db, "PRAGMA user_version") == kSchemaVersion;
}

bool IsEmptyDatabase(const SqliteConnection& db) {
  return QueryNumber(db, "PRAGMA application_id") == 0 &&
         QueryNumber(db, "PRAGMA user_version") == 0 &&
         QueryNumber(db, "SELECT count(*) FROM sqlite_master") == 0;
}

bool Open(const std::filesystem::path& file, int flags, std::optional<SqliteConnection>& db) {
  db.emplace(file.string(), flags);
  auto wait = std::make_shared<BusyWait>();
  wait->db = db->Handle();
  wait->file = file;
  wait->journal = file.string() + "-journal";
  if (!db->IsOpen() ||
      sqlite3_busy_handler(db->Handle(), &WaitWhileOthersCommit, wait.get()) != SQLITE_OK) {
    db.reset();
    return false;
  }
  db->Attach(std::move(wait));
  return true;
}

}  // namespace

StoreStatus OpenStoreForReading(const std::filesystem::path& file,
                                std::optional<SqliteConnection>& db) {
  std::error_code error;
  const auto status = std::filesystem::status(file, error);
  if (!std::filesystem::status_known(status)) return kStoreCantOpen;
  if (!std::filesystem::exists(status)) return kStoreFileNotFound;
  // A pipe or a device is no store, and reading one could block.
  if (!std::filesystem::is_regular_file(status)) return kStoreCantOpen;
  // Read-write without creating, so that a journal a killed writer left behind is
  // rolled back and the last committed value read; a read-only connection cannot
  // do that and would fail until the next write. Read-only where the file or its
  // folder cannot be written.
  if (!Open(file, SQLITE_OPEN_READWRITE, db) && !Open(file, SQLITE_OPEN_READONLY, db)) {
    return kStoreCantOpen;
  }
  if (!HasStoreSchema(*db)) {
    db.reset();
    return kStoreBadDb;
  }
  return kStoreSuccess;
}

StoreStatus OpenStoreForWriting(const std::filesystem::path& file,
                                std::optional<SqliteConnection>& db,
                                std::optional<SqliteTransaction>& transaction) {
  std::error_code error;
  const auto status = std::filesystem::status(file, error);
  if (!std::filesystem::status_known(status)) return kStoreCantOpen;
  const bool exists = std::filesystem::exists(status);
  if (exists && !std::filesystem::is_regular_file(status)) return kStoreCantOpen;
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

}  // namespace quenmarch::regtools
