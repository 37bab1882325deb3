#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace quenmarch::test {

// A fresh folder under the system's temporary folder, removed with everything in
// it when the object goes. Readable and searchable by every user, so that a test
// can run an operation as "nobody" inside it.
class TempFolder {
 public:
  TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  ~TempFolder();

  const std::filesystem::path& path() const { return path_; }
  // A UTF-8 name inside it, as UTF-8.
  std::string File(const std::string& name) const;
  // The names of the folder's entries, sorted.
  std::vector<std::string> Names() const;

 private:
  std::filesystem::path path_;
};

// Whole files as bytes, named in UTF-8; both throw std::runtime_error on failure.
std::string ReadBytes(const std::string& path);
void WriteBytes(const std::string& path, const std::string& bytes);

}  // namespace quenmarch::test
