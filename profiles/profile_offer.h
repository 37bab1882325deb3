#pragma once

// The Thunderbird profiles as both windows offer them: File > Open Profile and
// the first start's proposal.

#include <string>
#include <vector>

#include "profiles/profile_discovery.h"

namespace quenmarch {

// The profiles found, the default first, the others in profiles.ini's order.
std::vector<ThunderbirdProfile> ProfilesToOffer();

// The prefs.js of the first offered profile that has one; empty when none has.
std::string FirstStartPrefsFile(const std::vector<ThunderbirdProfile>& offered);

// A menu item: the name, each "&" doubled (menus take "&" for an access key),
// and its notes in brackets: default, in use, no prefs.js.
std::string ProfileMenuText(const ThunderbirdProfile& profile);

inline constexpr const char* kNoProfilesFoundText = "No Thunderbird profiles found";

}  // namespace quenmarch
