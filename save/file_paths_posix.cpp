/*
 * Joins and splits paths at slashes as text, without touching the disk.
 */
#include "save/file_paths.h"

namespace quenmarch {

std::string FileInFolder(const std::string& folder, const std::string& name) {
  if (!folder.empty() && folder.back() == '/') return folder + name;
  return folder + "/" + name;
}

std::string FolderOf(const std::string& fileName) {
  const std::size_t slash = fileName.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : fileName.substr(0, slash);
}

std::string NameInFolder(const std::string& fileName) {
  // With no slash, npos + 1 wraps to 0, so the whole name is returned.
  return fileName.substr(fileName.rfind('/') + 1);
}

}  // namespace quenmarch
