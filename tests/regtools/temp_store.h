#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

// A folder of its own under the system's temporary folder, removed at the end.
class TTempDir {
 public:
  TTempDir();
  ~TTempDir();
  TTempDir(const TTempDir&) = delete;
  TTempDir& operator=(const TTempDir&) = delete;
  const std::filesystem::path& Path() const { return path_; }

 private:
  std::filesystem::path path_;
};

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

// A value as the store keeps it: a raw type code and bytes.
struct TRawValue {
  std::uint32_t type;
  std::string bytes;
  friend bool operator==(const TRawValue&, const TRawValue&) = default;
};
void PrintTo(const TRawValue& value, std::ostream* os);

// Writes a raw value through the platform store, below the per-user root.
void PutRaw(const std::string& keyPath, const std::string& valueName, const TRawValue& value);
// The raw value, or nullopt when the key or the value is missing.
std::optional<TRawValue> GetRaw(const std::string& keyPath, const std::string& valueName);
bool KeyExists(const std::string& keyPath);

std::string ReadFileBytes(const std::filesystem::path& file);
void WriteFileBytes(const std::filesystem::path& file, const std::string& bytes);

// Each test gets an empty store file of its own in a fresh folder.
class TempStoreTest : public ::testing::Test {
 protected:
  TempStoreTest();
  const std::filesystem::path& StoreFile() const { return storeFile_; }
  const std::filesystem::path& Dir() const { return dir_.Path(); }

 private:
  TTempDir dir_;
  std::filesystem::path storeFile_;
  TScopedEnv env_;
};

// The key the program keeps its last file under, as it spells it.
inline const std::string kProgramKey = "\\Software\\Valdrenco Software\\Ostravane\\Thunderbird\\";
// The same key, as the store's raw helpers take it.
inline const std::string kPlainKey = "Software\\Valdrenco Software\\Ostravane\\Thunderbird";
