/*
 * Builds the list of Thunderbird profiles from profiles.ini and installs.ini, and marks which one
 * is the default. ReadProfilesIn handles one folder in two steps: it first fills the list, looking
 * into each profile's folder for its present state, then picks the default by index or pointer
 * into the finished list. FindThunderbirdProfiles joins the lists of several folders, so the
 * joined list can hold one default per folder.
 */
#include "profiles/profile_discovery.h"

#include <filesystem>
#include <iterator>
#include <system_error>
#include <unordered_map>
#include <utility>

#include "prefs/path_text.h"
#include "profiles/ini_file.h"
#include "profiles/profile_places.h"
#include "profiles/profiles_ini.h"
#include "save/file_paths.h"
#include "save/profile_guard.h"

namespace quenmarch {
namespace {

// The error_code overload gives false for a path that is missing or cannot be examined, where the
// other overload would throw.
bool IsFile(const std::string& path) {
  std::error_code error;
  return std::filesystem::is_regular_file(PathFromUtf8(path), error);
}

// The profiles by their Path= as written and by their folder, the first of
// each, so that every install's Default= is looked up at once.
struct ProfileLookUp {
  std::unordered_map<std::string, std::size_t> byPath;
  std::unordered_map<std::string, std::size_t> byFolder;
};

// Both vectors must run in parallel: records[i] is the record that profiles[i] was made from.
// try_emplace leaves an existing key alone, so of two profiles with the same path or folder the
// earlier one is found.
ProfileLookUp IndexProfiles(const std::vector<ThunderbirdProfile>& profiles,
                            const std::vector<ProfileRecord>& records) {
  ProfileLookUp lookUp;
  for (std::size_t i = 0; i < profiles.size(); ++i) {
    lookUp.byPath.try_emplace(records[i].path, i);
    lookUp.byFolder.try_emplace(profiles[i].folder, i);
  }
  return lookUp;
}

// The profile an install's Default= names: written like Path=, relative to the
// folder of profiles.ini where it can be, else absolute.
ThunderbirdProfile* ProfileForInstallDefault(std::vector<ThunderbirdProfile>& profiles,
                                             const ProfileLookUp& lookUp,
                                             const std::string& homeFolder,
                                             const std::string& installDefault) {
  // The text as written is tried first; only when no Path= matches it byte for byte are folders
  // compared.
  if (const auto found = lookUp.byPath.find(installDefault); found != lookUp.byPath.end()) {
    return &profiles[found->second];
  }
  // Tried as a path under homeFolder, then as an absolute one. The folders in the index came from
  // the same ResolveProfilePath, so equal paths give equal strings.
  for (const bool relative : {true, false}) {
    const std::string folder = ResolveProfilePath(homeFolder, installDefault, relative);
    if (folder.empty()) continue;
    if (const auto found = lookUp.byFolder.find(folder); found != lookUp.byFolder.end()) {
      return &profiles[found->second];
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
    // Pushed together with the profile, after the skip above, so that both vectors keep the same
    // indexes. With three records and the second skipped, kept[1] is the third record.
    kept.push_back(entry);
  }

  // Points into `profiles`, so it is set only once the list is complete; a later push_back could
  // leave it dangling.
  ThunderbirdProfile* chosen = nullptr;
  const ProfileLookUp lookUp = IndexProfiles(profiles, kept);
  for (const auto& installDefault : record.installDefaults) {
    chosen = ProfileForInstallDefault(profiles, lookUp, homeFolder, installDefault);
    // An install default that names no listed profile is passed over and the next one is tried.
    if (chosen != nullptr) break;
  }
  // Runs only when no install default matched, and stops at the first record marked as the legacy
  // default.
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

// The pointer leads into the caller's vector and lasts only as long as its elements stay in place.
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
