#pragma once

#include <string>
#include <vector>

namespace quenmarch::test {

// A fresh folder under the system's temporary folder, removed with everything in
// it when the object goes. Readable and searchable by every user, so that a test
// can run the program as "nobody" inside it.
class TempFolder {
 public:
  TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  ~TempFolder();

  const std::string& Path() const { return path_; }
  std::string Path(const std::string& name) const { return path_ + "/" + name; }
  // The names of the folder's entries, sorted.
  std::vector<std::string> Names() const;

 private:
  std::string path_;
};

std::string ReadBytes(const std::string& path);
void WriteBytes(const std::string& path, const std::string& bytes);

// A file of tests/data/cli.
std::string FixturePath(const std::string& name);

}  // namespace quenmarch::test
