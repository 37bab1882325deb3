#pragma once

#include <string>
#include <vector>

#include "profiles/profile_discovery.h"

namespace quenmarch {

// What the window's title calls the open file, as desktop programs name their
// document: the name profiles.ini gives its profile; else, for a prefs.js, the
// name of its folder (a profile's folder names it); else the file's own name.
std::string TitleNameOf(const std::string& fileName,
                        const std::vector<ThunderbirdProfile>& profiles);

}  // namespace quenmarch
