#pragma once

// Texts are UTF-8 inside the program and UTF-16 only at the Win32 calls: the
// same conversion as the core's file names. Bytes that are not UTF-8 become
// U+FFFD: shown, never written back.

#include <string>
#include <string_view>

#include "prefs/win32_text.h"

namespace quenmarch::win32 {

inline std::wstring Widen(std::string_view utf8) { return WidePath(std::string(utf8)); }
inline std::string Narrow(std::wstring_view utf16) { return Utf8Path(std::wstring(utf16)); }

}  // namespace quenmarch::win32
