#pragma once

#include <filesystem>
#include <optional>

#include "regtools/key_store.h"
#include "regtools/sqlite_db.h"

namespace quenmarch::regtools {

// Opens the store's file for reading: never creates the file or its folder.
// A file that is missing gives kStoreFileNotFound; one that cannot be read or
// does not carry the store's schema gives another failure.
StoreStatus OpenStoreForReading(const std::filesystem::path& file,
                                std::optional<SqliteConnection>& db);

// Opens the store's file for one write, making the folder and the file when
// missing. On success the transaction is open and the schema in place; an
// empty database gets the schema, any other foreign file is left untouched.
StoreStatus OpenStoreForWriting(const std::filesystem::path& file,
                                std::optional<SqliteConnection>& db,
                                std::optional<SqliteTransaction>& transaction);

}  // namespace quenmarch::regtools
