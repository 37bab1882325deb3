#pragma once

// Windows only: file names and the system's reasons.

#include <windows.h>

#include <string>

namespace quenmarch {

// The program's narrow file names are in the ANSI code page, as the standard
// library's narrow file functions read them.
std::wstring WidePath(const std::string& path);

// The system's description of a Windows error, trimmed like SystemReason.
std::string WindowsReason(DWORD errorCode);

}  // namespace quenmarch
