/*
 * Checks which folders are searched for Thunderbird profiles and how a Path= line becomes a
 * folder. The tests build small homes in temporary folders and point HOME or the override variable
 * at them before asking for the list, so the order of these steps matters. Each home holds one
 * profile with a telling name, which shows where a result came from.
 */
#include "profiles/profile_places.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "profiles/profile_discovery.h"
#include "tests/support/scoped_environment.h"
#include "tests/support/temp_folder.h"

namespace quenmarch::test {
namespace {

// Creates the folder with its parents but not the profile folder p itself, which a profile does
// not need in order to be listed.
void WriteOneProfile(const std::string& folder, const std::string& name) {
  std::filesystem::create_directories(folder);
  WriteBytes(folder + "/profiles.ini",
             "[Profile0]\nName=" + name + "\nIsRelative=1\nPath=p\nDefault=1\n");
}

TEST(ProfilePlaces, SearchesThePackageTheSnapAndEveryFlatpakInOrder) {
  const TempFolder home;
  const ScopedEnvironment homeVariable("HOME", home.path().string());
  // Removes the variable, since a value set in the tester's own environment would replace the
  // whole list of places.
  const ScopedEnvironment noOverride(kThunderbirdHomeVariable, std::nullopt);
  const std::string base = home.path().string() + "/";
  EXPECT_EQ(ThunderbirdHomeFolders(),
            (std::vector<std::string>{base + ".thunderbird",
                                      base + "snap/thunderbird/common/.thunderbird",
                                      base + ".var/app/org.mozilla.Thunderbird/.thunderbird",
                                      base + ".var/app/org.mozilla.thunderbird/.thunderbird",
                                      base + ".var/app/org.mozilla.thunderbird_esr/.thunderbird",
                                      base + ".var/app/net.thunderbird.Thunderbird/.thunderbird"}));

  // Each place is used where present; the default is the first place's.
  WriteOneProfile(base + ".var/app/net.thunderbird.Thunderbird/.thunderbird", "fedora");
  // Written after the Flatpak one yet expected first: the order comes from the list of places.
  // Both profiles have Default=1, so the default is decided by that order as well.
  WriteOneProfile(base + ".thunderbird", "package");
  const auto profiles = FindThunderbirdProfiles();
  ASSERT_EQ(profiles.size(), 2U);
  EXPECT_EQ(profiles[0].name, "package");
  EXPECT_EQ(profiles[1].name, "fedora");
  EXPECT_EQ(profiles[1].folder, base + ".var/app/net.thunderbird.Thunderbird/.thunderbird/p");
  EXPECT_EQ(DefaultProfile(profiles)->name, "package");
}

TEST(ProfilePlaces, TheVariableNamesTheOnlyPlace) {
  const TempFolder home;
  const TempFolder chosen;
  // Must not show up while the variable is set; it would if the usual places were still searched.
  WriteOneProfile(home.File(".thunderbird"), "usual");
  WriteOneProfile(chosen.path().string(), "chosen");
  const ScopedEnvironment homeVariable("HOME", home.path().string());
  {
    const ScopedEnvironment variable(kThunderbirdHomeVariable, chosen.path().string());
    EXPECT_EQ(ThunderbirdHomeFolders(), std::vector<std::string>{chosen.path().string()});
    const auto profiles = FindThunderbirdProfiles();
    ASSERT_EQ(profiles.size(), 1U);
    EXPECT_EQ(profiles[0].name, "chosen");
  }
  // Set but empty counts as not set.
  const ScopedEnvironment empty(kThunderbirdHomeVariable, "");
  ASSERT_EQ(FindThunderbirdProfiles().size(), 1U);
  EXPECT_EQ(FindThunderbirdProfiles()[0].name, "usual");
}

// An empty result means that the line names no usable folder. A path marked as not relative must
// begin with "/", so srv/p and C:\Users\p are refused rather than joined to the home. A slash at
// the end of the home is not doubled.
TEST(ProfilePlaces, ResolvesPathLines) {
  struct Case {
    std::string home, path;
    bool isRelative;
    std::string expected;
  };
  const std::vector<Case> cases = {
      {"/h/.thunderbird", "ab.default", true, "/h/.thunderbird/ab.default"},
      {"/h/.thunderbird/", "Profiles/ab", true, "/h/.thunderbird/Profiles/ab"},
      {"/h", "/srv/p", false, "/srv/p"},
      {"/h", "srv/p", false, ""},
      {"/h", "C:\\Users\\p", false, ""},
      {"/h", "", true, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(ResolveProfilePath(c.home, c.path, c.isRelative), c.expected);
  }
}

}  // namespace
}  // namespace quenmarch::test
