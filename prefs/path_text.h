#pragma once

// File-system paths from the program's UTF-8 text and back. On Windows the
// library's narrow path constructor and string() use the ANSI code page, which
// turns a name such as "C:\Users\Jürgen" into another one: every path the core
// hands to std::filesystem goes through these two.

#include <filesystem>
#include <string>

namespace quenmarch {

std::filesystem::path PathFromUtf8(const std::string& text);
std::string Utf8FromPath(const std::filesystem::path& path);

}  // namespace quenmarch
