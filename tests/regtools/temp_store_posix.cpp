#include "temp_store_posix.h"

#include <sqlite3.h>
#include <stdlib.h>

#include <fstream>
#include <iterator>

namespace quenmarch {

TScopedEnv::TScopedEnv(const char* name, std::optional<std::string> value) : name_(name) {
  if (const char* old = getenv(name)) old_ = old;
  if (value) {
    setenv(name, value->c_str(), 1);
  } else {
    unsetenv(name);
  }
}

TScopedEnv::~TScopedEnv() {
  if (old_) {
    setenv(name_.c_str(), old_->c_str(), 1);
  } else {
    unsetenv(name_.c_str());
  }
}

std::string ReadFileBytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteFileBytes(const std::filesystem::path& file, const std::string& bytes) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

TStoreSandbox::TStoreSandbox()
    : storeFile_(dir_.path() / "registry.sqlite3"),
      env_("QUENMARCH_REGISTRY", storeFile_.string()) {}

TempStoreTest::TempStoreTest() : sandbox_(std::make_unique<TStoreSandbox>()) {}
TempStoreTest::~TempStoreTest() = default;

void TempStoreTest::ExpectStoreIntact() const {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open_v2(Sandbox().StoreFile().c_str(), &db, SQLITE_OPEN_READONLY, nullptr),
            SQLITE_OK);
  sqlite3_stmt* check = nullptr;
  EXPECT_EQ(sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &check, nullptr), SQLITE_OK);
  EXPECT_EQ(sqlite3_step(check), SQLITE_ROW);
  EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(check, 0)), "ok");
  sqlite3_finalize(check);
  sqlite3_close(db);
}

}  // namespace quenmarch
