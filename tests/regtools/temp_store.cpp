/*
 * Raw access to values below the per-user root, beside the code under test. Each helper opens the
 * key through a fresh OpenedStoreFile, so calls share nothing but the store itself, and the key is
 * closed on each way out. PutRaw turns a failing store call into a test failure; GetRaw and
 * KeyExists answer with nullopt or false instead.
 */
#include "temp_store.h"

#include <memory>
#include <vector>

#include "regtools/key_store.h"
#include "regtools/reg_constants.h"

namespace quenmarch {

using namespace regtools;

void PrintTo(const RawValue& value, std::ostream* os) {
  *os << "{type " << value.type << ", bytes " << ::testing::PrintToString(value.bytes) << "}";
}

namespace {

// Opens a key of a fresh platform store and closes it at the end.
struct OpenedStoreFile {
  std::unique_ptr<KeyStore> store = MakePlatformKeyStore();
  KeyHandle key = 0;
  bool open = false;
  ~OpenedStoreFile() {
    // The flag, not the handle's value, tells whether there is a key to close. The store member is
    // still alive here, as members go after this body.
    if (open) store->CloseKey(key);
  }
};

}  // namespace

void PutRaw(const std::string& keyPath, const std::string& valueName, const RawValue& value) {
  OpenedStoreFile opened;
  ASSERT_EQ(opened.store->CreateKey(RootKeyHandle(kCurrentUserRoot), keyPath.c_str(), kKeyAllAccess,
                                    opened.key),
            kStoreSuccess);
  // Set only once the key is open: a failed ASSERT_EQ returns above, and the destructor must then
  // close nothing.
  opened.open = true;
  ASSERT_EQ(opened.store->SetValue(opened.key, valueName.c_str(), value.type,
                                   reinterpret_cast<const std::uint8_t*>(value.bytes.data()),
                                   static_cast<std::uint32_t>(value.bytes.size())),
            kStoreSuccess);
}

std::optional<RawValue> GetRaw(const std::string& keyPath, const std::string& valueName) {
  OpenedStoreFile opened;
  if (opened.store->OpenKey(RootKeyHandle(kCurrentUserRoot), keyPath.c_str(), kKeyRead,
                            opened.key) != kStoreSuccess) {
    return std::nullopt;
  }
  opened.open = true;
  RawValue value{};
  std::uint32_t size = 0;
  // Without a buffer the query only tells the value's size, which the second one needs.
  if (opened.store->QueryValue(opened.key, valueName.c_str(), value.type, nullptr, size) !=
      kStoreSuccess) {
    return std::nullopt;
  }
  // The extra byte keeps data() non-null for an empty value, so the second query is not mistaken
  // for another question about the size.
  std::vector<std::uint8_t> data(size + 1);
  if (opened.store->QueryValue(opened.key, valueName.c_str(), value.type, data.data(), size) !=
      kStoreSuccess) {
    return std::nullopt;
  }
  value.bytes.assign(data.begin(), data.begin() + size);
  return value;
}

bool KeyExists(const std::string& keyPath) {
  OpenedStoreFile opened;
  opened.open = opened.store->OpenKey(RootKeyHandle(kCurrentUserRoot), keyPath.c_str(),
                                      kKeyQueryValue, opened.key) == kStoreSuccess;
  return opened.open;
}

}  // namespace quenmarch
