/*
 * Converts between UTF-8 and UTF-16 with two system calls each way: one measures, the next fills a
 * string of that size.
 */
#include "win32/wide_text.h"

#include <windows.h>

namespace quenmarch::win32 {

std::wstring Widen(std::string_view utf8) {
  // The system call fails on a length of zero, so empty text returns early.
  if (utf8.empty()) return {};
  const int size = static_cast<int>(utf8.size());
  const int wideSize = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(wideSize), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, wide.data(), wideSize);
  return wide;
}

std::string Narrow(std::wstring_view utf16) {
  if (utf16.empty()) return {};
  const int size = static_cast<int>(utf16.size());
  // Sizes differ between the encodings: a surrogate pair, two units, gives four bytes.
  const int narrowSize =
      WideCharToMultiByte(CP_UTF8, 0, utf16.data(), size, nullptr, 0, nullptr, nullptr);
  std::string narrow(static_cast<std::size_t>(narrowSize), '\0');
  WideCharToMultiByte(CP_UTF8, 0, utf16.data(), size, narrow.data(), narrowSize, nullptr, nullptr);
  return narrow;
}

}  // namespace quenmarch::win32
