#pragma once

// What profiles.ini and installs.ini record, before any path is resolved.

#include <string>
#include <vector>

#include "profiles/ini_file.h"

namespace quenmarch {

struct ProfileRecord {
  std::string name;
  std::string path;            // Path= as written
  bool isRelative = false;     // IsRelative=1: Path= is relative to the folder of profiles.ini
  bool legacyDefault = false;  // Default=1
};

struct ProfilesRecord {
  std::vector<ProfileRecord> profiles;  // [Profile0], [Profile1], ... in order
  // Default= of each install section that has one, in file order: the profile
  // that install opens, written as in Path=.
  std::vector<std::string> installDefaults;
};

// [ProfileN] sections are read from 0 up to the first missing number; one without
// Name= or Path= is skipped, as Thunderbird skips it. Install sections are
// profiles.ini's [Install...] sections, after installs.ini's sections when
// profiles.ini has no [General] Version=, as Thunderbird reads them.
ProfilesRecord ReadProfilesRecord(const IniFile& profilesIni, const IniFile& installsIni);

}  // namespace quenmarch
