#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace quenmarch {

// A value as the store keeps it: a raw type code and bytes.
struct RawValue {
  std::uint32_t type;
  std::string bytes;
  friend bool operator==(const RawValue&, const RawValue&) = default;
};
void PrintTo(const RawValue& value, std::ostream* os);

// Writes a raw value through the platform store, below the per-user root.
void PutRaw(const std::string& keyPath, const std::string& valueName, const RawValue& value);
// The raw value, or nullopt when the key or the value is missing.
std::optional<RawValue> GetRaw(const std::string& keyPath, const std::string& valueName);
bool KeyExists(const std::string& keyPath);

class StoreSandbox;

// Each test gets an empty store of its own: a fresh SQLite file off Windows
// (temp_store_posix.h); on Windows a fresh key below the real HKEY_CURRENT_USER
// that the process's HKEY_CURRENT_USER is redirected to, removed afterwards.
class TempStoreTest : public ::testing::Test {
 protected:
  TempStoreTest();
  ~TempStoreTest() override;
  const StoreSandbox& Sandbox() const { return *sandbox_; }
  // The store's own check of its data: SQLite's integrity check of the file;
  // nothing on Windows, where the registry is the system's.
  void ExpectStoreIntact() const;

 private:
  std::unique_ptr<StoreSandbox> sandbox_;
};

// The key the program keeps its last file under, as it spells it.
inline const std::string kProgramKey = "\\Software\\Valdrenco Software\\Ostravane\\Thunderbird\\";
// The same key, as the store's raw helpers take it.
inline const std::string kPlainKey = "Software\\Valdrenco Software\\Ostravane\\Thunderbird";

}  // namespace quenmarch
