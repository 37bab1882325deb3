#include "cli/profile_choice.h"

#include "cli/tsv_field.h"
#include "cli/usage_error.h"
#include "profiles/profile_discovery.h"
#include "profiles/profile_places.h"

namespace quenmarch {
namespace {

std::string ProfilesFoundText(const std::vector<ThunderbirdProfile>& profiles) {
  if (profiles.empty()) {
    return std::string("No Thunderbird profiles were found (") + kThunderbirdHomeVariable +
           " names the folder that holds profiles.ini).";
  }
  std::string text = "Profiles found:";
  for (std::size_t i = 0; i < profiles.size(); ++i) {
    text += (i == 0 ? " \"" : ", \"") + profiles[i].name + "\"";
  }
  return text + ".";
}

}  // namespace

std::string ProfileListText(const std::vector<ThunderbirdProfile>& profiles) {
  std::string text;
  for (const auto& profile : profiles) {
    text += TsvField(profile.name) + '\t' + TsvField(profile.folder) + '\t' +
            (profile.isDefault ? "default" : "") + '\t' + (profile.running ? "running" : "") + '\n';
  }
  return text;
}

std::string PrefsFileOfProfile(const std::vector<ThunderbirdProfile>& profiles,
                               const std::string& name) {
  if (name.empty()) {
    if (const ThunderbirdProfile* found = DefaultProfile(profiles)) return found->prefsFile;
    throw UsageError("No Thunderbird profile is the default. " + ProfilesFoundText(profiles));
  }
  if (const ThunderbirdProfile* found = ProfileNamed(profiles, name)) return found->prefsFile;
  throw UsageError("No Thunderbird profile is named \"" + name + "\". " +
                   ProfilesFoundText(profiles));
}

}  // namespace quenmarch
