/*
 * Converts paths between UTF-8 and UTF-16 for Win32 calls and turns system error codes into
 * readable text, each conversion measuring first and then filling a string of that size.
 */
#include "prefs/win32_text.h"

#include <memory>

#include "prefs/file_error.h"

namespace quenmarch {

std::wstring WidePath(const std::string& path) {
  if (path.empty()) return {};
  const int size = static_cast<int>(path.size());
  // The length is passed explicitly, so no terminating NUL is counted: the two bytes of "é" give a
  // wideSize of 1.
  const int wideSize = MultiByteToWideChar(CP_UTF8, 0, path.data(), size, nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(wideSize), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, path.data(), size, wide.data(), wideSize);
  return wide;
}

std::string Utf8Path(const std::wstring& path) {
  if (path.empty()) return {};
  const int size = static_cast<int>(path.size());
  const int narrowSize =
      WideCharToMultiByte(CP_UTF8, 0, path.data(), size, nullptr, 0, nullptr, nullptr);
  std::string narrow(static_cast<std::size_t>(narrowSize), '\0');
  WideCharToMultiByte(CP_UTF8, 0, path.data(), size, narrow.data(), narrowSize, nullptr, nullptr);
  return narrow;
}

std::string WindowsReason(DWORD errorCode) {
  wchar_t* text = nullptr;
  // With ALLOCATE_BUFFER the system allocates the text and stores its address in `text`, hence the
  // cast of a pointer to the pointer.
  const DWORD length = FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, errorCode, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
  if (length == 0 || text == nullptr) return "Error " + std::to_string(errorCode);
  // The system's buffer must go back through LocalFree.
  const std::unique_ptr<wchar_t, decltype(&LocalFree)> owned(text, &LocalFree);
  return TrimReason(Utf8Path(std::wstring(text, length)));
}

}  // namespace quenmarch
