#include <cstdlib>

#include "profiles/home_folder.h"
#include "profiles/profile_places.h"

namespace quenmarch {

std::vector<std::string> ThunderbirdHomeFolders() {
  const char* chosen = std::getenv(kThunderbirdHomeVariable);
  if (chosen != nullptr && *chosen != '\0') return {chosen};
  const std::string home = HomeFolder();
  if (home.empty()) return {};
  const std::string base = home.back() == '/' ? home : home + "/";
  // The distribution's package, the Snap, then the Flatpaks by the ids they are
  // published under (the ids are case-sensitive folder names).
  return {base + ".thunderbird",
          base + "snap/thunderbird/common/.thunderbird",
          base + ".var/app/org.mozilla.Thunderbird/.thunderbird",
          base + ".var/app/org.mozilla.thunderbird/.thunderbird",
          base + ".var/app/org.mozilla.thunderbird_esr/.thunderbird",
          base + ".var/app/net.thunderbird.Thunderbird/.thunderbird"};
}

}  // namespace quenmarch
