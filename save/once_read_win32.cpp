/*
 * Opens the path once, refuses what is not a plain disk file, and reads the rest in blocks of 64
 * KiB.
 */
#include <windows.h>

#include "prefs/file_error.h"
#include "prefs/win32_text.h"
#include "save/once_read.h"

namespace quenmarch {

OnceRead ReadRegularFileOnce(const std::string& path, std::uint64_t maxBytes, const std::string&) {
  // A reparse point (a symbolic link, a junction) is opened itself, not followed.
  const HANDLE handle = CreateFileW(
      WidePath(path).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
      OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT | FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (handle == INVALID_HANDLE_VALUE) {
    throw FileError(CannotOpenFileText(path, WindowsReason(GetLastError())));
  }
  // Closes the handle on every return and throw below. It cannot be copied, since a copy would
  // close the handle twice.
  struct CloseOnExit {
    explicit CloseOnExit(HANDLE opened) : handle(opened) {}
    CloseOnExit(const CloseOnExit&) = delete;
    CloseOnExit& operator=(const CloseOnExit&) = delete;
    ~CloseOnExit() { CloseHandle(handle); }
    HANDLE handle;
  } closer{handle};
  BY_HANDLE_FILE_INFORMATION info{};
  if (!GetFileInformationByHandle(handle, &info)) {
    throw FileError(CannotOpenFileText(path, WindowsReason(GetLastError())));
  }
  constexpr DWORD kNotRegular = FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT;
  if (GetFileType(handle) != FILE_TYPE_DISK || (info.dwFileAttributes & kNotRegular) != 0) {
    return {OnceRead::Kind::kNotRegular, {}};
  }
  OnceRead read;
  char buffer[1 << 16];
  for (;;) {
    DWORD count = 0;
    if (!ReadFile(handle, buffer, sizeof buffer, &count, nullptr)) {
      throw FileError(CannotOpenFileText(path, WindowsReason(GetLastError())));
    }
    if (count == 0) return read;
    read.bytes.append(buffer, count);
    // The limit is held against the bytes really read: with maxBytes 100000 the second full block
    // makes 131072, and the result carries no bytes.
    if (read.bytes.size() > maxBytes) return {OnceRead::Kind::kTooLarge, {}};
  }
}

}  // namespace quenmarch
