// The store off Windows: keys and values in an SQLite file per user.

#include <sqlite3.h>

#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "regtools/key_store.h"
#include "regtools/reg_constants.h"
#include "regtools/store_database.h"
#include "regtools/store_location.h"

namespace quenmarch::regtools {
namespace {

// Every prefix of a key path, the path itself last: "a\b" gives "a", "a\b".
std::vector<std::string_view> PathPrefixes(std::string_view path) {
  std::vector<std::string_view> prefixes;
  for (std::size_t end = path.find('\\'); end != std::string_view::npos;
       end = path.find('\\', end + 1)) {
    prefixes.push_back(path.substr(0, end));
  }
  // The empty path is the root, which gets no row of its own, so it yields no prefix.
  if (!path.empty()) prefixes.push_back(path);
  return prefixes;
}

// Each operation opens the file for itself, so a handle is only the key's
// path and the access it was granted; nothing is held between calls.
class SqliteKeyStore final : public KeyStore {
 public:
  // Resolves the path, then inserts a row for each prefix, parents first, inside one transaction.
  // The handle is made only after the commit, so key stays untouched on failure.
  StoreStatus CreateKey(KeyHandle base, const char* subKey, std::uint32_t access,
                        KeyHandle& key) override {
    std::string path;
    if (const StoreStatus status = ResolvePath(base, subKey, path); status != kStoreSuccess) {
      return status;
    }
    // Declared in this order so that the transaction is destroyed before the connection.
    std::optional<SqliteConnection> db;
    std::optional<SqliteTransaction> transaction;
    if (const StoreStatus status = BeginWrite(db, transaction); status != kStoreSuccess) {
      return status;
    }
    for (const std::string_view prefix : PathPrefixes(path)) {
      // OR IGNORE lets a key that is already there count as success, so creating an existing key
      // simply opens it.
      SqliteStatement insert(*db, "INSERT OR IGNORE INTO keys(path) VALUES(?1)");
      if (!insert.IsPrepared() || !insert.BindText(1, prefix) || insert.Step() != SQLITE_DONE) {
        return kStoreCantWrite;
      }
    }
    if (!transaction->Commit()) return kStoreCantWrite;
    key = AddHandle(std::move(path), access);
    return kStoreSuccess;
  }

  // Grants whatever access is asked for and records it with the handle; QueryValue and SetValue
  // are where it is checked.
  StoreStatus OpenKey(KeyHandle base, const char* subKey, std::uint32_t access,
                      KeyHandle& key) override {
    std::string path;
    if (const StoreStatus status = ResolvePath(base, subKey, path); status != kStoreSuccess) {
      return status;
    }
    // The root always exists, even before the file does.
    if (!path.empty()) {
      std::optional<SqliteConnection> db;
      if (const StoreStatus status = OpenForReading(db); status != kStoreSuccess) return status;
      SqliteStatement select(*db, "SELECT 1 FROM keys WHERE path = ?1");
      if (!select.IsPrepared() || !select.BindText(1, path)) return kStoreCantRead;
      // A row means the key exists and a finished statement without one means it does not; any
      // other result is a read failure, kept apart from a missing key.
      const int step = select.Step();
      if (step == SQLITE_DONE) return kStoreFileNotFound;
      if (step != SQLITE_ROW) return kStoreCantRead;
    }
    key = AddHandle(std::move(path), access);
    return kStoreSuccess;
  }

  StoreStatus QueryValue(KeyHandle key, const char* valueName, std::uint32_t& type,
                         std::uint8_t* data, std::uint32_t& size) override {
    // Only handles made by AddHandle are found here. The predefined root is refused until it has
    // been opened with an empty sub key, which gives it an entry with an empty path.
    const auto open = keys_.find(key);
    if (open == keys_.end()) return kStoreInvalidHandle;
    if ((open->second.access & kKeyQueryValue) == 0) return kStoreAccessDenied;
    std::optional<SqliteConnection> db;
    if (const StoreStatus status = OpenForReading(db); status != kStoreSuccess) return status;
    SqliteStatement select(*db,
                           "SELECT type, data FROM value_data WHERE key_path = ?1 AND name = ?2");
    if (!select.IsPrepared() || !select.BindText(1, open->second.path) ||
        !select.BindText(2, valueName)) {
      return kStoreCantRead;
    }
    const int step = select.Step();
    if (step == SQLITE_DONE) return kStoreFileNotFound;
    if (step != SQLITE_ROW) return kStoreCantRead;
    type = static_cast<std::uint32_t>(select.ColumnInt(0));
    const std::uint8_t* bytes = select.ColumnBlob(1);
    const std::uint32_t stored = select.ColumnBytes(1);
    // type is already set at this point, so a size query and a call with too small a buffer both
    // still learn the value's type.
    if (data == nullptr) {
      size = stored;
      return kStoreSuccess;
    }
    // Nothing is copied in part: a 4-byte buffer for a 10-byte value gets kStoreMoreData and size
    // 10.
    if (size < stored) {
      size = stored;
      return kStoreMoreData;
    }
    // An empty blob may come back as a null pointer, which memcpy must not be given even for zero
    // bytes.
    if (stored > 0) std::memcpy(data, bytes, stored);
    size = stored;
    return kStoreSuccess;
  }

  StoreStatus SetValue(KeyHandle key, const char* valueName, std::uint32_t type,
                       const std::uint8_t* data, std::uint32_t size) override {
    const auto open = keys_.find(key);
    if (open == keys_.end()) return kStoreInvalidHandle;
    if ((open->second.access & kKeySetValue) == 0) return kStoreAccessDenied;
    // Null data with size 0 is accepted and stores an empty value.
    if (data == nullptr && size > 0) return kStoreInvalidParameter;
    std::optional<SqliteConnection> db;
    std::optional<SqliteTransaction> transaction;
    if (const StoreStatus status = BeginWrite(db, transaction); status != kStoreSuccess) {
      return status;
    }
    // The name keeps the case it was first written with, as in the registry.
    SqliteStatement upsert(*db,
                           "INSERT INTO value_data(key_path, name, type, data)"
                           " VALUES(?1, ?2, ?3, ?4) ON CONFLICT(key_path, name)"
                           " DO UPDATE SET type = excluded.type, data = excluded.data");
    // The || chain fixes the order: prepare, bind, step, then commit. The first failure ends it,
    // so a failed insert is never committed.
    if (!upsert.IsPrepared() || !upsert.BindText(1, open->second.path) ||
        !upsert.BindText(2, valueName) || !upsert.BindInt(3, type) ||
        !upsert.BindBlob(4, data, size) || upsert.Step() != SQLITE_DONE || !transaction->Commit()) {
      return kStoreCantWrite;
    }
    return kStoreSuccess;
  }

  // The predefined root has no entry to drop, so closing it does nothing and succeeds. Any other
  // handle can be closed once; a second close finds no entry and fails.
  StoreStatus CloseKey(KeyHandle key) override {
    if (key == RootKeyHandle(kCurrentUserRoot)) return kStoreSuccess;
    return keys_.erase(key) == 1 ? kStoreSuccess : kStoreInvalidHandle;
  }

 private:
  // What a handle stands for: the full path below the per-user root, empty for the root itself,
  // and the access asked for when it was opened.
  struct OpenKeyEntry {
    std::string path;
    std::uint32_t access;
  };

  // The full path below the per-user root of base's sub key, without
  // trailing backslash. Only the per-user root is kept here.
  StoreStatus ResolvePath(KeyHandle base, const char* subKey, std::string& path) const {
    // Starts from the base key's own path and appends the sub key. With base at "Software" and sub
    // key "A\B\", the result is "Software\A\B".
    if (base == RootKeyHandle(kCurrentUserRoot)) {
      path.clear();
    } else if (const auto open = keys_.find(base); open != keys_.end()) {
      path = open->second.path;
    } else {
      return kStoreInvalidHandle;
    }
    // A null or empty sub key names the base key itself.
    std::string_view sub = subKey != nullptr ? subKey : "";
    if (!sub.empty() && sub.back() == '\\') sub.remove_suffix(1);
    if (sub.empty()) return kStoreSuccess;
    // A leading backslash, or two in a row, is an empty key name.
    if (sub.front() == '\\' || sub.find("\\\\") != std::string_view::npos) {
      return kStoreBadPathname;
    }
    // Below the root there is no parent path, so no separator is added and stored paths do not
    // begin with a backslash.
    if (!path.empty()) path += '\\';
    path += sub;
    return kStoreSuccess;
  }

  // Looks the file up anew for each operation; without a location the store cannot be opened.
  static StoreStatus OpenForReading(std::optional<SqliteConnection>& db) {
    const auto file = StoreFilePath();
    if (!file) return kStoreCantOpen;
    return OpenStoreForReading(*file, db);
  }

  static StoreStatus BeginWrite(std::optional<SqliteConnection>& db,
                                std::optional<SqliteTransaction>& transaction) {
    const auto file = StoreFilePath();
    if (!file) return kStoreCantOpen;
    return OpenStoreForWriting(*file, db, transaction);
  }

  KeyHandle AddHandle(std::string path, std::uint32_t access) {
    // Numbers count up and are not reused, so a closed handle stays invalid instead of naming a
    // key opened later.
    const KeyHandle handle = nextHandle_++;
    keys_.emplace(handle, OpenKeyEntry{std::move(path), access});
    return handle;
  }

  // Belongs to this store object: a handle from one SqliteKeyStore means nothing to another.
  std::map<KeyHandle, OpenKeyEntry> keys_;
  // Starts at 1 because TRegistry holds 0 while no key is open, and looking that up has to fail.
  KeyHandle nextHandle_ = 1;
};

}  // namespace

std::unique_ptr<KeyStore> MakePlatformKeyStore() { return std::make_unique<SqliteKeyStore>(); }

}  // namespace quenmarch::regtools
