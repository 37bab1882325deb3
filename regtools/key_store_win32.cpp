// The Windows store: the registry itself, through its A functions.

#include <memory>

#include "regtools/key_store.h"
#include "regtools/reg_constants.h"

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

namespace quenmarch::regtools {
namespace {

// Access rights and type codes reach the Windows calls unconverted, so a constant that differs
// must stop the build.
static_assert(kKeyQueryValue == KEY_QUERY_VALUE && kKeySetValue == KEY_SET_VALUE &&
              kKeyEnumerateSubKeys == KEY_ENUMERATE_SUB_KEYS);
// The Windows constant is a signed long; the cast keeps the comparison between unsigned values.
static_assert(kReadControl == static_cast<std::uint32_t>(READ_CONTROL));
static_assert(kKeyRead == static_cast<std::uint32_t>(KEY_READ));
static_assert(kKeyAllAccess == static_cast<std::uint32_t>(KEY_ALL_ACCESS));
static_assert(kRegSz == REG_SZ && kRegExpandSz == REG_EXPAND_SZ && kRegMultiSz == REG_MULTI_SZ &&
              kRegDword == REG_DWORD && kRegQword == REG_QWORD);
static_assert(kStoreMoreData == ERROR_MORE_DATA && kStoreFileNotFound == ERROR_FILE_NOT_FOUND);

// The store's key handles are the registry's HKEYs carried as integers: the
// predefined keys are integer constants cast to HKEY by the Windows headers.
HKEY ToHkey(KeyHandle key) {
  return reinterpret_cast<HKEY>(key);  // NOLINT(performance-no-int-to-ptr)
}
// The inverse of ToHkey; uintptr_t holds a pointer without loss, so a handle survives the round
// trip.
KeyHandle FromHkey(HKEY key) { return reinterpret_cast<KeyHandle>(key); }

class Win32KeyStore final : public KeyStore {
 public:
  StoreStatus CreateKey(KeyHandle base, const char* subKey, std::uint32_t access,
                        KeyHandle& key) override {
    // Opened into a local so that the caller's key changes only on success.
    HKEY opened = nullptr;
    // The null arguments leave class and security at their defaults and skip the report on whether
    // the key was new, so creating and opening look the same to the caller.
    const LONG status = RegCreateKeyExA(ToHkey(base), subKey, 0, nullptr, REG_OPTION_NON_VOLATILE,
                                        access, nullptr, &opened, nullptr);
    if (status == ERROR_SUCCESS) key = FromHkey(opened);
    return status;
  }

  StoreStatus OpenKey(KeyHandle base, const char* subKey, std::uint32_t access,
                      KeyHandle& key) override {
    HKEY opened = nullptr;
    const LONG status = RegOpenKeyExA(ToHkey(base), subKey, 0, access, &opened);
    if (status == ERROR_SUCCESS) key = FromHkey(opened);
    return status;
  }

  StoreStatus QueryValue(KeyHandle key, const char* valueName, std::uint32_t& type,
                         std::uint8_t* data, std::uint32_t& size) override {
    // DWORD is unsigned long, a different type from std::uint32_t, so the call needs locals of its
    // own to point at.
    DWORD rawType = 0;
    DWORD rawSize = data != nullptr ? size : 0;
    const LONG status = RegQueryValueExA(ToHkey(key), valueName, nullptr, &rawType, data, &rawSize);
    // Copied back whatever the status, because ERROR_MORE_DATA delivers the needed size along with
    // a failure.
    type = rawType;
    size = rawSize;
    return status;
  }

  StoreStatus SetValue(KeyHandle key, const char* valueName, std::uint32_t type,
                       const std::uint8_t* data, std::uint32_t size) override {
    // The size is passed on as given. For text types the registry expects it to count the final
    // NUL, which TRegistry::WriteString includes.
    return RegSetValueExA(ToHkey(key), valueName, 0, type, data, size);
  }

  StoreStatus CloseKey(KeyHandle key) override { return RegCloseKey(ToHkey(key)); }
};

}  // namespace

std::unique_ptr<KeyStore> MakePlatformKeyStore() { return std::make_unique<Win32KeyStore>(); }

}  // namespace quenmarch::regtools
