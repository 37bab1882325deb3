#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>

#include "regtools/key_store.h"
#include "regtools/root_key.h"

namespace quenmarch {

// The error every accessor failure raises; the message names the value.
class ERegistryException : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The data types the accessor's own data write knows.
enum class RegDataType : std::uint8_t { rdUnknown, rdString, rdExpandString, rdInteger, rdBinary };

// Accessor for one key at a time of a KeyStore. A new accessor has the root
// kCurrentUserRoot, full access for opening keys for writing and no key open.
// Closing a key never asks the store to flush it.
class TRegistry {
 public:
  TRegistry();  // over MakeKeyStore()
  explicit TRegistry(std::unique_ptr<regtools::KeyStore> store);
  ~TRegistry();
  TRegistry(const TRegistry&) = delete;
  TRegistry& operator=(const TRegistry&) = delete;

  RootKeyId RootKey() const noexcept { return root_; }
  // A different root closes the open key.
  void SetRootKey(RootKeyId root) noexcept;
  // The rights keys are opened with for writing; a read-only opening sets
  // them to the level it was granted.
  std::uint32_t Access() const noexcept { return access_; }

  bool HasCurrentKey() const noexcept { return hasKey_; }
  // The open key's path from the root, without leading backslash.
  const std::string& CurrentPath() const noexcept { return currentPath_; }

  // A path beginning with a backslash is taken from the root, any other from
  // the open key (or the root when none is open). With canCreate a non-empty
  // path is created where missing. The new key replaces the open one.
  bool OpenKey(const std::string& key, bool canCreate);
  // Never creates; asks for KEY_READ, then READ_CONTROL with enumerate and
  // query, then query alone. The first grant becomes Access().
  bool OpenKeyReadOnly(const std::string& key);
  void CloseKey() noexcept;

  // The data size in bytes, or -1 when the query fails.
  std::int32_t GetDataSize(const std::string& valueName) const;

  // The text's bytes and one NUL, as REG_SZ or REG_EXPAND_SZ.
  void WriteString(const std::string& valueName, const std::string& value);
  void WriteExpandString(const std::string& valueName, const std::string& value);
  // REG_SZ or REG_EXPAND_SZ up to its first NUL, unexpanded; no data, or no
  // such value, is the empty text.
  std::string ReadString(const std::string& valueName) const;

 protected:
  // Stores size bytes with the raw type of dataType; raises "Failed to set data".
  void PutData(const std::string& valueName, const void* buffer, std::size_t size,
               RegDataType dataType);
  // Reads the data into the buffer and returns the bytes read, regType the
  // stored type; raises "Failed to get data" (missing, buffer too small...).
  std::size_t GetData(const std::string& valueName, void* buffer, std::size_t size,
                      std::uint32_t& regType) const;

  regtools::KeyStore& Store() const noexcept { return *store_; }
  regtools::KeyHandle CurrentKey() const noexcept { return currentKey_; }

 private:
  regtools::KeyHandle BaseKey(bool fromRoot) const noexcept;
  void ChangeKey(regtools::KeyHandle key, std::string path) noexcept;
  std::string JoinedPath(bool fromRoot, const std::string& relative) const;

  std::unique_ptr<regtools::KeyStore> store_;
  RootKeyId root_ = kCurrentUserRoot;
  std::uint32_t access_;
  bool hasKey_ = false;
  regtools::KeyHandle currentKey_ = 0;
  std::string currentPath_;
};

// "<what> for '<value name>'", the accessor's message form.
[[noreturn]] void RaiseRegistryError(const char* what, const std::string& valueName);

}  // namespace quenmarch
