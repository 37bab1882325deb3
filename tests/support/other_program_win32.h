#pragma once

// Windows only: another program that holds a file open with a given sharing
// mode until the object goes.

#include <string>

namespace quenmarch::test {

class OtherProgramHoldingFile {
 public:
  // sharing: any of "r", "w", "d" (read, write, delete), or "" for none.
  OtherProgramHoldingFile(const std::string& path, const std::string& sharing);
  OtherProgramHoldingFile(const OtherProgramHoldingFile&) = delete;
  OtherProgramHoldingFile& operator=(const OtherProgramHoldingFile&) = delete;
  ~OtherProgramHoldingFile();

  // True once the program runs and holds the file.
  bool ready() const { return ready_; }

 private:
  void* process_ = nullptr;
  void* release_ = nullptr;  // its standard input; closing it lets it end
  bool ready_ = false;
};

}  // namespace quenmarch::test
