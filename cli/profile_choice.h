#pragma once

#include <string>
#include <vector>

namespace quenmarch {

struct ThunderbirdProfile;

// `profiles`: one line per profile: name, folder, "default" or empty, "running"
// or empty, separated by TAB and ended by LF.
std::string ProfileListText(const std::vector<ThunderbirdProfile>& profiles);

// The prefs.js of the profile named exactly `name`, or of the default profile
// when `name` is empty. Throws UsageError naming the profiles found when there is
// no such profile.
std::string PrefsFileOfProfile(const std::vector<ThunderbirdProfile>& profiles,
                               const std::string& name);

}  // namespace quenmarch
