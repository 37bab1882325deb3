#pragma once

#include <string>

namespace quenmarch {

// The name of a file in the folder, with the platform's separator.
std::string FileInFolder(const std::string& folder, const std::string& name);

}  // namespace quenmarch
