/*
 * Formats discovered profiles as TAB-separated lines and resolves a name to a profile's prefs
 * file, with a failed look-up ending in a UsageError that also carries the text of
 * ProfilesFoundText.
 */
#include "cli/profile_choice.h"

#include "cli/tsv_field.h"
#include "cli/usage_error.h"
#include "profiles/profile_discovery.h"
#include "profiles/profile_places.h"
#include "translation/translate.h"

namespace quenmarch {
namespace {

std::string ProfilesFoundText(const std::vector<ThunderbirdProfile>& profiles) {
  if (profiles.empty()) {
    // TRANSLATORS: %1 is the name of an environment variable.
    return FormatText(
        Tr("No Thunderbird profiles were found (%1 names the folder that holds profiles.ini)."),
        {kThunderbirdHomeVariable});
  }
  std::string names;
  for (std::size_t i = 0; i < profiles.size(); ++i) {
    // The first name opens with a quote alone, later ones with a comma before it: "a", "b".
    names += (i == 0 ? "\"" : ", \"") + profiles[i].name + "\"";
  }
  // TRANSLATORS: %1 lists the profiles' names, each in quotes.
  return FormatText(Tr("Profiles found: %1."), {names});
}

}  // namespace

std::string ProfileListText(const std::vector<ThunderbirdProfile>& profiles) {
  std::string text;
  for (const auto& profile : profiles) {
    // States that do not hold still leave their TABs, so each line has four fields: a default
    // profile that is not running ends in "default", TAB, LF.
    text += TsvField(profile.name) + '\t' + TsvField(profile.folder) + '\t' +
            (profile.isDefault ? "default" : "") + '\t' + (profile.running ? "running" : "") + '\n';
  }
  return text;
}

std::string PrefsFileOfProfile(const std::vector<ThunderbirdProfile>& profiles,
                               const std::string& name) {
  if (name.empty()) {
    // An empty name never reaches ProfileNamed: it means the default profile or an error.
    if (const ThunderbirdProfile* found = DefaultProfile(profiles)) return found->prefsFile;
    throw UsageError(
        FormatText(Tr("No Thunderbird profile is the default. %1"), {ProfilesFoundText(profiles)}));
  }
  if (const ThunderbirdProfile* found = ProfileNamed(profiles, name)) return found->prefsFile;
  throw UsageError(FormatText(Tr("No Thunderbird profile is named \"%1\". %2"),
                              {name, ProfilesFoundText(profiles)}));
}

}  // namespace quenmarch
