#pragma once

#include <string>

namespace quenmarch {

// The last part of a path, after its last "/" or "\" (either, as a path may
// come from either system): what a narrow status bar names a file by.
std::string NameOfFile(const std::string& path);

}  // namespace quenmarch
