#include "temp_store.h"

#include <memory>
#include <vector>

#include "regtools/key_store.h"
#include "regtools/reg_constants.h"

namespace quenmarch {

using namespace regtools;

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

}  // namespace quenmarch
