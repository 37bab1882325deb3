#include "temp_store.h"

#include <stdlib.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <vector>

#include "regtools/key_store.h"
#include "regtools/reg_constants.h"

using namespace regtools;

TTempDir::TTempDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "regtools-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  path_ = pattern;
}

TTempDir::~TTempDir() {
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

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

void PrintTo(const TRawValue& value, std::ostream* os) {
  *os << "{type " << value.type << ", bytes " << ::testing::PrintToString(value.bytes) << "}";
}

namespace {

// Opens a key of a fresh platform store and closes it at the end.
struct TOpened {
  std::unique_ptr<TKeyStore> store = MakePlatformKeyStore();
  TKeyHandle key = 0;
  bool open = false;
  ~TOpened() {
    if (open) store->CloseKey(key);
  }
};

}  // namespace

void PutRaw(const std::string& keyPath, const std::string& valueName, const TRawValue& value) {
  TOpened opened;
  ASSERT_EQ(opened.store->CreateKey(RootKeyHandle(kCurrentUserRoot), keyPath.c_str(), kKeyAllAccess,
                                    opened.key),
            kStoreSuccess);
  opened.open = true;
  ASSERT_EQ(opened.store->SetValue(opened.key, valueName.c_str(), value.type,
                                   reinterpret_cast<const std::uint8_t*>(value.bytes.data()),
                                   static_cast<std::uint32_t>(value.bytes.size())),
            kStoreSuccess);
}

std::optional<TRawValue> GetRaw(const std::string& keyPath, const std::string& valueName) {
  TOpened opened;
  if (opened.store->OpenKey(RootKeyHandle(kCurrentUserRoot), keyPath.c_str(), kKeyRead,
                            opened.key) != kStoreSuccess) {
    return std::nullopt;
  }
  opened.open = true;
  TRawValue value{};
  std::uint32_t size = 0;
  if (opened.store->QueryValue(opened.key, valueName.c_str(), value.type, nullptr, size) !=
      kStoreSuccess) {
    return std::nullopt;
  }
  std::vector<std::uint8_t> data(size + 1);
  if (opened.store->QueryValue(opened.key, valueName.c_str(), value.type, data.data(), size) !=
      kStoreSuccess) {
    return std::nullopt;
  }
  value.bytes.assign(data.begin(), data.begin() + size);
  return value;
}

bool KeyExists(const std::string& keyPath) {
  TOpened opened;
  opened.open = opened.store->OpenKey(RootKeyHandle(kCurrentUserRoot), keyPath.c_str(),
                                      kKeyQueryValue, opened.key) == kStoreSuccess;
  return opened.open;
}

std::string ReadFileBytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteFileBytes(const std::filesystem::path& file, const std::string& bytes) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

TempStoreTest::TempStoreTest()
    : storeFile_(dir_.Path() / "registry.sqlite3"),
      env_("QUENMARCH_REGISTRY", storeFile_.string()) {}
