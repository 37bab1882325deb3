/*
 * Prepares the discovered profiles for display: it orders them, picks the prefs.js to propose and
 * writes the menu texts.
 */
#include "profiles/profile_offer.h"

#include <algorithm>

namespace quenmarch {

std::vector<ThunderbirdProfile> ProfilesToOffer() {
  std::vector<ThunderbirdProfile> profiles = FindThunderbirdProfiles();
  // The stable form matters: a plain partition could shuffle the profiles within each group.
  std::stable_partition(profiles.begin(), profiles.end(),
                        [](const ThunderbirdProfile& profile) { return profile.isDefault; });
  return profiles;
}

// Given the order of ProfilesToOffer, a default profile that has a prefs.js wins over the others.
std::string FirstStartPrefsFile(const std::vector<ThunderbirdProfile>& offered) {
  const auto usable =
      std::find_if(offered.begin(), offered.end(),
                   [](const ThunderbirdProfile& profile) { return profile.hasPrefs; });
  return usable != offered.end() ? usable->prefsFile : std::string();
}

std::string ProfileMenuText(const ThunderbirdProfile& profile) {
  std::string text;
  for (const char c : profile.name) {
    text += c;
    if (c == '&') text += '&';
  }
  std::vector<std::string> notes;
  if (profile.isDefault) notes.emplace_back("default");
  if (profile.running) notes.emplace_back("in use");
  if (!profile.hasPrefs) notes.emplace_back("no prefs.js");
  // The first note opens the bracket, later ones follow a comma: "R&D" as default without prefs.js
  // gives "R&&D (default, no prefs.js)".
  for (std::size_t i = 0; i < notes.size(); ++i) text += (i == 0 ? " (" : ", ") + notes[i];
  if (!notes.empty()) text += ")";
  return text;
}

}  // namespace quenmarch
