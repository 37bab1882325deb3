/*
 * Works out the path of the store's file from environment variables alone; it neither looks at the
 * disk nor creates anything.
 */
#include "regtools/store_location.h"

#include <cstdlib>
#include <string_view>

namespace quenmarch::regtools {
namespace {

std::optional<std::filesystem::path> Environment(const char* name) {
  const char* value = std::getenv(name);
  // A variable set to the empty text counts as unset, so the next choice applies.
  if (value == nullptr || *value == '\0') return std::nullopt;
  return std::filesystem::path(value);
}

}  // namespace

std::optional<std::filesystem::path> StoreFilePath() {
  // Taken as it stands, even when relative, unlike XDG_CONFIG_HOME below.
  if (auto file = Environment("QUENMARCH_REGISTRY")) return file;
  std::optional<std::filesystem::path> config = Environment("XDG_CONFIG_HOME");
  // XDG base directory rules say to ignore a relative XDG_CONFIG_HOME.
  if (!config || config->is_relative()) {
    const auto home = Environment("HOME");
    if (!home) return std::nullopt;
    config = *home / ".config";
  }
  return *config / "quenmarch" / "registry.sqlite3";
}

}  // namespace quenmarch::regtools
