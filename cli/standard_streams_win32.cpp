#include <windows.h>

#include <algorithm>
#include <iostream>
#include <streambuf>
#include <string>

#include "cli/standard_streams.h"
#include "prefs/win32_text.h"

namespace quenmarch {
namespace {

// The length of the text's complete UTF-8 sequences: a sequence cut by the
// end waits for the rest, so that a letter written in two parts stays one.
std::size_t CompleteLength(const std::string& text) {
  const std::size_t size = text.size();
  for (std::size_t back = 1; back <= 3 && back <= size; ++back) {
    const auto byte = static_cast<unsigned char>(text[size - back]);
    if ((byte & 0xC0U) == 0x80U) continue;  // inside a sequence
    std::size_t length = 1;
    if (byte >= 0xF0U) {
      length = 4;
    } else if (byte >= 0xE0U) {
      length = 3;
    } else if (byte >= 0xC0U) {
      length = 2;
    }
    return length > back ? size - back : size;
  }
  return size;
}

// Collects the bytes and writes them to the console as wide text on each flush.
class ConsoleBuffer final : public std::streambuf {
 public:
  explicit ConsoleBuffer(HANDLE console) : console_(console) {}
  ConsoleBuffer(const ConsoleBuffer&) = delete;
  ConsoleBuffer& operator=(const ConsoleBuffer&) = delete;
  ~ConsoleBuffer() override { sync(); }

 protected:
  int_type overflow(int_type c) override {
    if (traits_type::eq_int_type(c, traits_type::eof())) {
      return sync() == 0 ? traits_type::not_eof(c) : traits_type::eof();
    }
    pending_ += traits_type::to_char_type(c);
    return c;
  }

  std::streamsize xsputn(const char* text, std::streamsize size) override {
    pending_.append(text, static_cast<std::size_t>(size));
    return size;
  }

  int sync() override {
    const std::size_t complete = CompleteLength(pending_);
    const std::wstring wide = WidePath(pending_.substr(0, complete));
    pending_.erase(0, complete);
    for (std::size_t done = 0; done < wide.size();) {
      // In parts: a console takes at most some 32 000 characters a call.
      const DWORD part = static_cast<DWORD>(std::min<std::size_t>(wide.size() - done, 8192));
      DWORD written = 0;
      if (!WriteConsoleW(console_, wide.data() + done, part, &written, nullptr) || written == 0) {
        return -1;
      }
      done += written;
    }
    return 0;
  }

 private:
  HANDLE console_;
  std::string pending_;
};

// The console behind a standard handle, or null when it is a pipe or a file.
HANDLE ConsoleOf(DWORD standardHandle) {
  const HANDLE handle = GetStdHandle(standardHandle);
  DWORD mode = 0;
  if (handle == INVALID_HANDLE_VALUE || handle == nullptr || !GetConsoleMode(handle, &mode)) {
    return nullptr;
  }
  return handle;
}

}  // namespace

struct StandardStreams::Console {
  explicit Console(HANDLE console) : buffer(console), stream(&buffer) {}
  ConsoleBuffer buffer;
  std::ostream stream;
};

StandardStreams::StandardStreams() : out_(&std::cout), err_(&std::cerr) {
  if (const HANDLE console = ConsoleOf(STD_OUTPUT_HANDLE)) {
    outConsole_ = std::make_unique<Console>(console);
    out_ = &outConsole_->stream;
  }
  if (const HANDLE console = ConsoleOf(STD_ERROR_HANDLE)) {
    errConsole_ = std::make_unique<Console>(console);
    errConsole_->stream.setf(std::ios::unitbuf);  // as std::cerr: each message at once
    err_ = &errConsole_->stream;
  }
}

StandardStreams::~StandardStreams() {
  if (outConsole_) outConsole_->stream.flush();
  if (errConsole_) errConsole_->stream.flush();
}

}  // namespace quenmarch
