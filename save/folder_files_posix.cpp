/*
 * Lists a folder's regular files with std::filesystem and turns a folder that cannot be opened
 * into a FileError.
 */
#include <filesystem>
#include <system_error>

#include "prefs/file_error.h"
#include "prefs/path_text.h"
#include "save/folder_files.h"

namespace quenmarch {

std::vector<FolderFile> RegularFilesIn(const std::string& folder) {
  namespace fs = std::filesystem;
  std::error_code error;
  fs::directory_iterator entries(PathFromUtf8(folder), error);
  if (error) throw FileError(CannotOpenFileText(folder, SystemReason(error.value())));
  std::vector<FolderFile> files;
  for (const fs::directory_entry& entry : entries) {
    std::error_code kindError;
    // is_regular_file follows links, so a link to a regular file would pass without the second
    // test.
    if (!entry.is_regular_file(kindError) || entry.is_symlink(kindError)) continue;
    files.push_back({Utf8FromPath(entry.path().filename()), entry.file_size(kindError)});
  }
  return files;
}

}  // namespace quenmarch
