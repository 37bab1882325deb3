/*
 * Turns narrow file names into wide ones and Windows error numbers into readable text.
 */
#include "save/win32_text.h"

#include "prefs/file_error.h"

namespace quenmarch {

std::wstring WidePath(const std::string& path) {
  // MultiByteToWideChar fails on a length of zero, so an empty name returns here.
  if (path.empty()) return {};
  const int size = static_cast<int>(path.size());
  // With no buffer the call only measures; the second one fills.
  const int wideSize = MultiByteToWideChar(CP_ACP, 0, path.data(), size, nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(wideSize), L'\0');
  MultiByteToWideChar(CP_ACP, 0, path.data(), size, wide.data(), wideSize);
  return wide;
}

std::string WindowsReason(DWORD errorCode) {
  char* text = nullptr;
  const DWORD length = FormatMessageA(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, errorCode, 0, reinterpret_cast<char*>(&text), 0, nullptr);
  if (length == 0 || text == nullptr) return "Error " + std::to_string(errorCode);
  // Copied before the system's buffer is freed.
  std::string reason(text, length);
  LocalFree(text);
  return TrimReason(reason);
}

}  // namespace quenmarch
