#pragma once

#include <string>

namespace quenmarch {

// The name of a file in the folder, with the platform's separator.
std::string FileInFolder(const std::string& folder, const std::string& name);

// The folder that holds the file ("." when the name has none; the root for a
// file in the root).
std::string FolderOf(const std::string& fileName);

// The name without its folder.
std::string NameInFolder(const std::string& fileName);

}  // namespace quenmarch
