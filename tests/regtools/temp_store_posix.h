#pragma once

// The SQLite store's sandbox and the helpers its own tests use (POSIX builds).

#include <filesystem>
#include <optional>
#include <string>

#include "temp_store.h"
#include "tests/support/temp_folder.h"

namespace quenmarch {

// Sets an environment variable (or unsets it, given nullopt) for a scope.
class TScopedEnv {
 public:
  TScopedEnv(const char* name, std::optional<std::string> value);
  ~TScopedEnv();
  TScopedEnv(const TScopedEnv&) = delete;
  TScopedEnv& operator=(const TScopedEnv&) = delete;

 private:
  std::string name_;
  std::optional<std::string> old_;
};

std::string ReadFileBytes(const std::filesystem::path& file);
void WriteFileBytes(const std::filesystem::path& file, const std::string& bytes);

// An empty store file in a fresh folder, named by QUENMARCH_REGISTRY.
class TStoreSandbox {
 public:
  TStoreSandbox();
  const std::filesystem::path& StoreFile() const { return storeFile_; }
  const std::filesystem::path& Dir() const { return dir_.path(); }

 private:
  test::TempFolder dir_;
  std::filesystem::path storeFile_;
  TScopedEnv env_;
};

// A TempStoreTest that looks into the store's file.
class TempStoreFileTest : public TempStoreTest {
 protected:
  const std::filesystem::path& StoreFile() const { return Sandbox().StoreFile(); }
  const std::filesystem::path& Dir() const { return Sandbox().Dir(); }
};

}  // namespace quenmarch
