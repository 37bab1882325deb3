#pragma once

#include <filesystem>
#include <optional>

namespace quenmarch::regtools {

// The SQLite store's file: $QUENMARCH_REGISTRY when set, else
// $XDG_CONFIG_HOME/quenmarch/registry.sqlite3, else
// $HOME/.config/quenmarch/registry.sqlite3; none without a home.
std::optional<std::filesystem::path> StoreFilePath();

}  // namespace quenmarch::regtools
