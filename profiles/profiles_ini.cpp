/*
 * Gathers profiles and install defaults from two parsed INI files into one record.
 * ReadProfilesRecord walks the numbered profile sections, then calls AddInstallDefaults, which
 * appends to the same list, so the order of its calls is the order of the defaults.
 */
#include "profiles/profiles_ini.h"

#include <string_view>

namespace quenmarch {
namespace {

constexpr std::string_view kInstallPrefix = "Install";

void AddInstallDefaults(const IniFile& ini, bool prefixed, std::vector<std::string>& defaults) {
  for (const auto& section : ini.sections()) {
    // substr stops at the end of a name shorter than the prefix, so such a name just fails to
    // match.
    if (prefixed &&
        std::string_view(section.name).substr(0, kInstallPrefix.size()) != kInstallPrefix) {
      continue;
    }
    const std::string* value = ini.Find(section.name, "Default");
    if (value != nullptr && !value->empty()) defaults.push_back(*value);
  }
}

}  // namespace

ProfilesRecord ReadProfilesRecord(const IniFile& profilesIni, const IniFile& installsIni) {
  ProfilesRecord record;
  for (int number = 0;; ++number) {
    const std::string section = "Profile" + std::to_string(number);
    if (profilesIni.FindSection(section) == nullptr) break;
    const std::string* name = profilesIni.Find(section, "Name");
    const std::string* path = profilesIni.Find(section, "Path");
    // A skipped section leaves no gap: when Profile1 lacks Path=, Profile2 lands at index 1 of
    // profiles.
    if (name == nullptr || path == nullptr) continue;
    const std::string* relative = profilesIni.Find(section, "IsRelative");
    const std::string* isDefault = profilesIni.Find(section, "Default");
    // Only the exact text "1" sets a flag; a missing key or any other text leaves it false.
    record.profiles.push_back(ProfileRecord{*name, *path, relative != nullptr && *relative == "1",
                                            isDefault != nullptr && *isDefault == "1"});
  }
  // A profiles.ini without Version= was written by a Thunderbird that kept no
  // install sections; Thunderbird then takes them back from installs.ini.
  if (profilesIni.Find("General", "Version") == nullptr) {
    AddInstallDefaults(installsIni, false, record.installDefaults);
  }
  AddInstallDefaults(profilesIni, true, record.installDefaults);
  return record;
}

}  // namespace quenmarch
