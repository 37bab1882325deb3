#pragma once

// Texts are UTF-8 inside the program and UTF-16 only at the Win32 calls.

#include <string>
#include <string_view>

namespace quenmarch::win32 {

// Bytes that are not UTF-8 become U+FFFD: shown, never written back.
std::wstring Widen(std::string_view utf8);
std::string Narrow(std::wstring_view utf16);

}  // namespace quenmarch::win32
