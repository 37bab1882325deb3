/*
 * Finds a title for a file, going from profile name to folder name to file name until one is
 * usable.
 */
#include "document/title_name.h"

#include "save/file_paths.h"

namespace quenmarch {

std::string TitleNameOf(const std::string& fileName,
                        const std::vector<ThunderbirdProfile>& profiles) {
  for (const ThunderbirdProfile& profile : profiles) {
    if (profile.prefsFile == fileName && !profile.name.empty()) return profile.name;
  }
  const std::string name = NameInFolder(fileName);
  if (name == "prefs.js") {
    const std::string folder = NameInFolder(FolderOf(fileName));
    // An empty or "." folder name tells the user nothing, so "prefs.js" itself is shown.
    if (!folder.empty() && folder != ".") return folder;
  }
  return name;
}

}  // namespace quenmarch
