#include <windows.h>

#include <memory>

#include "prefs/file_error.h"
#include "prefs/file_reader.h"
#include "prefs/win32_text.h"
#include "translation/translate.h"

namespace quenmarch {
namespace {

[[noreturn]] void ThrowCannotOpen(const std::string& path, DWORD error) {
  throw FileError(CannotOpenFileText(path, WindowsReason(error)));
}

}  // namespace

struct FileReader::Handle {
  explicit Handle(HANDLE opened) : file(opened) {}
  Handle(const Handle&) = delete;
  Handle& operator=(const Handle&) = delete;
  ~Handle() { CloseHandle(file); }
  HANDLE file;
};

// Others may go on reading and writing the file, as with the C library's fopen.
FileReader::FileReader(const std::string& path) : path_(path) {
  const HANDLE file =
      CreateFileW(WidePath(path).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                  OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL | FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
  if (file == INVALID_HANDLE_VALUE) ThrowCannotOpen(path, GetLastError());
  handle_ = std::make_unique<Handle>(file);
  // A named pipe or a device would block or never end.
  if (GetFileType(file) != FILE_TYPE_DISK) {
    throw FileError(CannotOpenFileText(path, std::string(Tr("It is not a regular file"))));
  }
}

FileReader::~FileReader() = default;

std::size_t FileReader::SizeHint() {
  constexpr long long kTrusted = 1ll << 36;
  LARGE_INTEGER size{};
  if (!GetFileSizeEx(handle_->file, &size)) return 0;
  return size.QuadPart > 0 && size.QuadPart <= kTrusted ? static_cast<std::size_t>(size.QuadPart)
                                                        : 0;
}

std::size_t FileReader::ReadAt(std::uint64_t offset, char* data, std::size_t size) const {
  std::size_t total = 0;
  while (total < size) {
    const std::size_t left = size - total;
    const DWORD chunk = left > 0x40000000 ? 0x40000000 : static_cast<DWORD>(left);
    // The offset given with each call: calls on several threads do not share
    // a file position.
    OVERLAPPED at{};
    const std::uint64_t from = offset + total;
    at.Offset = static_cast<DWORD>(from & 0xFFFFFFFFu);
    at.OffsetHigh = static_cast<DWORD>(from >> 32);
    DWORD count = 0;
    if (!ReadFile(handle_->file, data + total, chunk, &count, &at)) {
      const DWORD error = GetLastError();
      if (error == ERROR_HANDLE_EOF) break;
      ThrowCannotOpen(path_, error);
    }
    if (count == 0) break;
    total += count;
  }
  return total;
}

}  // namespace quenmarch
