#pragma once

#include <string>

#include "tests/support/temp_folder.h"

namespace quenmarch::test {

// A prefs.js with the given bytes in a fresh temporary folder.
class TempPrefsFile {
 public:
  explicit TempPrefsFile(const std::string& bytes) : path_(folder_.File("prefs.js")) {
    WriteBytes(path_, bytes);
  }

  const std::string& path() const { return path_; }

 private:
  TempFolder folder_;
  std::string path_;
};

}  // namespace quenmarch::test
