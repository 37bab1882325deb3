/*
 * Gives the one Thunderbird folder below the user's home on macOS, unless a non-empty environment
 * variable names another folder instead.
 */
#include <cstdlib>

#include "profiles/home_folder.h"
#include "profiles/profile_places.h"

namespace quenmarch {

std::vector<std::string> ThunderbirdHomeFolders() {
  const char* chosen = std::getenv(kThunderbirdHomeVariable);
  if (chosen != nullptr && *chosen != '\0') return {chosen};
  const std::string home = HomeFolder();
  if (home.empty()) return {};
  return {(home.back() == '/' ? home : home + "/") + "Library/Thunderbird"};
}

}  // namespace quenmarch
