#pragma once

// Standard output and error as the commands write to them: bytes as they are,
// except on a Windows console, which shows bytes in its OEM code page and so
// is given the UTF-8 text as wide characters. One implementation per platform.

#include <memory>
#include <ostream>

namespace quenmarch {

class StandardStreams {
 public:
  StandardStreams();
  StandardStreams(const StandardStreams&) = delete;
  StandardStreams& operator=(const StandardStreams&) = delete;
  ~StandardStreams();  // writes what is still held

  std::ostream& Out() { return *out_; }
  std::ostream& Err() { return *err_; }

 private:
  struct Console;
  std::unique_ptr<Console> outConsole_;
  std::unique_ptr<Console> errConsole_;
  std::ostream* out_;
  std::ostream* err_;
};

}  // namespace quenmarch
