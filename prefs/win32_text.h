#pragma once

// Windows only: file names and the system's reasons. Paths are UTF-8 inside the
// program and UTF-16 at the Win32 calls.

#include <windows.h>

#include <string>

namespace quenmarch {

std::wstring WidePath(const std::string& path);
std::string Utf8Path(const std::wstring& path);

// The system's description of a Windows error, as UTF-8, trimmed like SystemReason.
std::string WindowsReason(DWORD errorCode);

}  // namespace quenmarch
