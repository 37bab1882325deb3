#include "profiles/profile_discovery.h"

#include <filesystem>
#include <iterator>
#include <system_error>
#include <utility>

#include "prefs/path_text.h"
#include "profiles/ini_file.h"
#include "profiles/profile_places.h"
#include "profiles/profiles_ini.h"
#include "save/file_paths.h"
#include "save/profile_guard.h"

namespace quenmarch {
namespace {

bool IsFile(const std::string& path) {
  std::error_code error;
  return std::filesystem::is_regular_file(PathFromUtf8(path), error);
}

// The profile an install's Default= names: written like Path=, relative to the
// folder of profiles.ini where it can be, else absolute.
ThunderbirdProfile* ProfileForInstallDefault(std::vector<ThunderbirdProfile>& profiles,
                                             const std::vector<ProfileRecord>& records,
                                             const std::string& homeFolder,
                                             const std::string& installDefault) {
  for (std::size_t i = 0; i < profiles.size(); ++i) {
    if (records[i].path == installDefault) return &profiles[i];
  }
  for (const bool relative : {true, false}) {
    const std::string folder = ResolveProfilePath(homeFolder, installDefault, relative);
    if (folder.empty()) continue;
    for (auto& profile : profiles) {
      if (profile.folder == folder) return &profile;
    }
  }
  return nullptr;
}

}  // namespace

std::vector<ThunderbirdProfile> ReadProfilesIn(const std::string& homeFolder) {
  const ProfilesRecord record =
      ReadProfilesRecord(IniFile::Read(FileInFolder(homeFolder, "profiles.ini")),
                         IniFile::Read(FileInFolder(homeFolder, "installs.ini")));
  std::vector<ThunderbirdProfile> profiles;
  std::vector<ProfileRecord> kept;  // the record of each listed profile
  for (const auto& entry : record.profiles) {
    const std::string folder = ResolveProfilePath(homeFolder, entry.path, entry.isRelative);
    // Thunderbird skips a profile whose path it cannot use.
    if (folder.empty()) continue;
    ThunderbirdProfile profile;
    profile.name = entry.name;
    profile.folder = folder;
    profile.prefsFile = FileInFolder(folder, "prefs.js");
    profile.hasPrefs = IsFile(profile.prefsFile);
    profile.running = ThunderbirdHoldsProfile(folder);
    const IniFile compatibility = IniFile::Read(FileInFolder(folder, "compatibility.ini"));
    if (const std::string* version = compatibility.Find("Compatibility", "LastVersion")) {
      profile.lastVersion = *version;
    }
    profiles.push_back(std::move(profile));
    kept.push_back(entry);
  }

  ThunderbirdProfile* chosen = nullptr;
  for (const auto& installDefault : record.installDefaults) {
    chosen = ProfileForInstallDefault(profiles, kept, homeFolder, installDefault);
    if (chosen != nullptr) break;
  }
  for (std::size_t i = 0; chosen == nullptr && i < profiles.size(); ++i) {
    if (kept[i].legacyDefault) chosen = &profiles[i];
  }
  if (chosen != nullptr) chosen->isDefault = true;
  return profiles;
}

std::vector<ThunderbirdProfile> FindThunderbirdProfiles() {
  std::vector<ThunderbirdProfile> all;
  for (const auto& home : ThunderbirdHomeFolders()) {
    auto found = ReadProfilesIn(home);
    all.insert(all.end(), std::make_move_iterator(found.begin()),
               std::make_move_iterator(found.end()));
  }
  return all;
}

const ThunderbirdProfile* DefaultProfile(const std::vector<ThunderbirdProfile>& profiles) {
  for (const auto& profile : profiles) {
    if (profile.isDefault) return &profile;
  }
  return nullptr;
}

const ThunderbirdProfile* ProfileNamed(const std::vector<ThunderbirdProfile>& profiles,
                                       const std::string& name) {
  for (const auto& profile : profiles) {
    if (profile.name == name) return &profile;
  }
  return nullptr;
}

}  // namespace quenmarch
