#pragma once

// The regular files of one folder, one implementation per platform: on Windows
// through the system's own calls, since MinGW's directory iterator loses its
// way in a folder whose path is longer than 260 characters.

#include <cstdint>
#include <string>
#include <vector>

namespace quenmarch {

struct FolderFile {
  std::string name;  // without the folder
  std::uintmax_t size = 0;
};

// The folder's regular files; folders and links are left out. Throws FileError
// when the folder cannot be read.
std::vector<FolderFile> RegularFilesIn(const std::string& folder);

}  // namespace quenmarch
