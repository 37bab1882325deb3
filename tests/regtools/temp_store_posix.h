#pragma once

// The SQLite store's sandbox and the helpers its own tests use (POSIX builds).

#include <filesystem>
#include <string>

#include "temp_store.h"
#include "tests/support/scoped_environment.h"
#include "tests/support/temp_folder.h"

namespace quenmarch {

// An empty store file in a fresh folder, named by QUENMARCH_REGISTRY.
class StoreSandbox {
 public:
  StoreSandbox();
  const std::filesystem::path& StoreFile() const { return storeFile_; }
  const std::filesystem::path& Dir() const { return dir_.path(); }

 private:
  test::TempFolder dir_;
  std::filesystem::path storeFile_;
  test::ScopedEnvironment env_;
};

// A TempStoreTest that looks into the store's file.
class TempStoreFileTest : public TempStoreTest {
 protected:
  const std::filesystem::path& StoreFile() const { return Sandbox().StoreFile(); }
  const std::filesystem::path& Dir() const { return Sandbox().Dir(); }
};

}  // namespace quenmarch
