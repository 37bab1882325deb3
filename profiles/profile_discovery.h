#pragma once

// The Thunderbird profiles this user has, as profiles.ini records them, with
// what each one holds now. Reads only: nothing here writes to profiles.ini,
// installs.ini or a profile.

#include <string>
#include <vector>

namespace quenmarch {

struct ThunderbirdProfile {
  std::string name;
  std::string folder;       // absolute
  std::string prefsFile;    // prefs.js in the folder, whether or not it exists
  bool isDefault = false;   // the profile Thunderbird opens from this profiles.ini
  bool hasPrefs = false;    // prefs.js is there
  bool running = false;     // a running Thunderbird has it open now
  std::string lastVersion;  // compatibility.ini LastVersion=, empty when not known
};

// The profiles of the profiles.ini in the folder, in their file order; a missing
// or broken file gives none. The install's own default wins over Default=1; at
// most one profile is the default.
std::vector<ThunderbirdProfile> ReadProfilesIn(const std::string& homeFolder);

// ReadProfilesIn for each of ThunderbirdHomeFolders(), one after the other.
std::vector<ThunderbirdProfile> FindThunderbirdProfiles();

// The first default profile, or nullptr.
const ThunderbirdProfile* DefaultProfile(const std::vector<ThunderbirdProfile>& profiles);

// The first profile with exactly this name (bytes, case included), or nullptr.
const ThunderbirdProfile* ProfileNamed(const std::vector<ThunderbirdProfile>& profiles,
                                       const std::string& name);

}  // namespace quenmarch
