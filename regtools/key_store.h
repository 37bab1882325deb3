#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "regtools/root_key.h"

namespace quenmarch::regtools {

// A key handle as a store hands it out. The predefined roots are handles too
// (RootKeyHandle); a store gives out other values for the keys it opens.
using KeyHandle = std::uintptr_t;

// The handle of a predefined root: the id sign-extended, as Windows does.
constexpr KeyHandle RootKeyHandle(RootKeyId root) {
  return static_cast<KeyHandle>(static_cast<std::intptr_t>(static_cast<std::int32_t>(root.id)));
}

// 0 is success; anything else is a failure. The codes are the registry's,
// though callers only tell success from failure.
using StoreStatus = std::int32_t;
inline constexpr StoreStatus kStoreSuccess = 0;
inline constexpr StoreStatus kStoreFileNotFound = 2;
inline constexpr StoreStatus kStoreAccessDenied = 5;
inline constexpr StoreStatus kStoreInvalidHandle = 6;
inline constexpr StoreStatus kStoreInvalidParameter = 87;
inline constexpr StoreStatus kStoreBadPathname = 161;
inline constexpr StoreStatus kStoreMoreData = 234;
inline constexpr StoreStatus kStoreBadDb = 1009;
inline constexpr StoreStatus kStoreCantOpen = 1011;
inline constexpr StoreStatus kStoreCantRead = 1012;
inline constexpr StoreStatus kStoreCantWrite = 1013;

// The five operations the accessor is written against, shaped like the
// registry's A functions: names are NUL-terminated byte strings, a sub key is
// a backslash-separated path below the base key (a trailing backslash names
// the same key; a leading one is refused, as Windows does).
class KeyStore {
 public:
  virtual ~KeyStore() = default;

  // Opens the sub key with the requested access, creating it and every
  // missing key above it (RegCreateKeyExA, non-volatile).
  virtual StoreStatus CreateKey(KeyHandle base, const char* subKey, std::uint32_t access,
                                KeyHandle& key) = 0;
  // Opens an existing sub key; the store may refuse the access asked for
  // (RegOpenKeyExA).
  virtual StoreStatus OpenKey(KeyHandle base, const char* subKey, std::uint32_t access,
                              KeyHandle& key) = 0;
  // With data null: the value's type and size. Otherwise size is the buffer's
  // size on entry and the bytes written on return; a buffer too small fails
  // with kStoreMoreData and sets size to the size needed (RegQueryValueExA).
  virtual StoreStatus QueryValue(KeyHandle key, const char* valueName, std::uint32_t& type,
                                 std::uint8_t* data, std::uint32_t& size) = 0;
  // Stores the value, replacing any of that name whatever its type
  // (RegSetValueExA).
  virtual StoreStatus SetValue(KeyHandle key, const char* valueName, std::uint32_t type,
                               const std::uint8_t* data, std::uint32_t size) = 0;
  virtual StoreStatus CloseKey(KeyHandle key) = 0;
};

// The store every accessor uses: the platform's, unless a factory was set.
std::unique_ptr<KeyStore> MakeKeyStore();

// The platform's store: the registry on Windows, the SQLite file elsewhere.
std::unique_ptr<KeyStore> MakePlatformKeyStore();

// Replaces the factory behind MakeKeyStore and returns the one before; an
// empty factory restores the platform's. A seam for tests, not thread-safe.
using KeyStoreFactory = std::function<std::unique_ptr<KeyStore>()>;
KeyStoreFactory SetKeyStoreFactory(KeyStoreFactory factory);

// While one lives, the store calls of this thread together wait at most this
// long for another program that holds the store (one that keeps writing can
// otherwise hold each call for up to 20 s), then fail as a store held too long
// does. The registry never waits, so there it changes nothing.
class StoreWaitLimit {
 public:
  explicit StoreWaitLimit(std::chrono::milliseconds limit);
  ~StoreWaitLimit();
  StoreWaitLimit(const StoreWaitLimit&) = delete;
  StoreWaitLimit& operator=(const StoreWaitLimit&) = delete;

  // The moment the innermost limit of this thread runs out, or null.
  static std::optional<std::chrono::steady_clock::time_point> Deadline();

 private:
  std::optional<std::chrono::steady_clock::time_point> saved_;
};

}  // namespace quenmarch::regtools
