/*
 * Checks how profiles.ini and installs.ini become a list of Thunderbird profiles, and how the
 * default or a named one is picked from it. A table covers the parsing rules: each case writes its
 * texts into a fresh temporary home, has ReadProfilesIn read them and compares the result, reduced
 * to Seen. Further tests cover a missing or unreadable profiles.ini and the state found in the
 * profile folders, such as a held lock. The last one works on a list built by hand and touches no
 * disk.
 */
#include "profiles/profile_discovery.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/other_process.h"
#include "tests/support/temp_folder.h"

namespace quenmarch::test {
namespace {

// What a test compares: name, folder relative to the fake home ("" for one
// outside it, then the whole path), default.
struct Seen {
  std::string name;
  std::string folder;
  bool isDefault = false;
  bool operator==(const Seen&) const = default;
};

void PrintTo(const Seen& seen, std::ostream* os) {
  *os << "{" << seen.name << ", " << seen.folder << (seen.isDefault ? ", default}" : "}");
}

// Takes off the home folder, whose path is not known when the table is written. The "/" in the
// prefix keeps a sibling folder that merely begins with the same name from matching. With the home
// /tmp/h, /tmp/h/a.x becomes a.x, while /srv/mail/profile stays whole.
std::vector<Seen> SeenIn(const std::vector<ThunderbirdProfile>& profiles, const std::string& home) {
  std::vector<Seen> seen;
  for (const auto& profile : profiles) {
    std::string folder = profile.folder;
    if (folder.rfind(home + "/", 0) == 0) folder = folder.substr(home.size() + 1);
    seen.push_back({profile.name, folder, profile.isDefault});
  }
  return seen;
}

// profiles.ini as Thunderbird 153 writes it on a fresh home: the install's own
// profile is Profile0, the legacy default Profile1.
constexpr char kFreshHome[] =
    "[Profile1]\nName=default\nIsRelative=1\nPath=is2hdwm7.default\nDefault=1\n\n"
    "[InstallFDC34C9F024745EB]\nDefault=44arymv4.default-default\nLocked=1\n\n"
    "[Profile0]\nName=default-default\nIsRelative=1\nPath=44arymv4.default-default\n\n"
    "[General]\nStartWithLastProfile=1\nVersion=2\n";

// Expects text with bare LF; a CR LF already there would come out as CR CR LF.
std::string CrLf(const std::string& text) {
  std::string out;
  for (char c : text) out += c == '\n' ? std::string("\r\n") : std::string(1, c);
  return out;
}

struct IniCase {
  const char* what;
  std::string profilesIni;
  std::string installsIni;  // not written when empty
  // Profiles come in the order of their section numbers, not of their place in the file:
  // kFreshHome lists Profile1 first, yet the expected list begins with Profile0's default-default.
  std::vector<Seen> expected;
};

TEST(ProfileDiscovery, ReadsProfilesIniAsThunderbirdDoes) {
  // Two things decide the default: an install section's Default= that matches a profile's path
  // comes first, and the profile's own Default=1 counts when no install entry matches. Sections
  // with the same name are merged and a later value replaces an earlier one, so Name=first
  // followed by Name=a gives a, and a second [Profile0] can still add Default=1. A section that
  // lacks Name= or Path= yields no profile but does not end the count, unlike a number that is
  // missing altogether.
  const std::vector<IniCase> cases = {
      {"fresh home: the install's default wins over Default=1",
       kFreshHome,
       "",
       {{"default-default", "44arymv4.default-default", true}, {"default", "is2hdwm7.default"}}},
      {"CR LF and a byte-order mark",
       "\xEF\xBB\xBF" + CrLf(kFreshHome),
       "",
       {{"default-default", "44arymv4.default-default", true}, {"default", "is2hdwm7.default"}}},
      {"legacy Default=1 alone",
       "[General]\nVersion=2\n[Profile0]\nName=a\nIsRelative=1\nPath=a.x\n"
       "[Profile1]\nName=b\nIsRelative=1\nPath=b.x\nDefault=1\n",
       "",
       {{"a", "a.x"}, {"b", "b.x", true}}},
      {"an install default that names no profile falls back to Default=1",
       "[General]\nVersion=2\n[InstallAB]\nDefault=gone.x\n"
       "[Profile0]\nName=a\nIsRelative=1\nPath=a.x\nDefault=1\n",
       "",
       {{"a", "a.x", true}}},
      {"no default at all", "[Profile0]\nName=a\nIsRelative=1\nPath=a.x\n", "", {{"a", "a.x"}}},
      {"absolute path, and an install default written as one",
       "[General]\nVersion=2\n[InstallAB]\nDefault=/srv/mail/profile\n"
       "[Profile0]\nName=rel\nIsRelative=1\nPath=r.x\nDefault=1\n"
       "[Profile1]\nName=abs\nIsRelative=0\nPath=/srv/mail/profile\n",
       "",
       {{"rel", "r.x"}, {"abs", "/srv/mail/profile", true}}},
      {"reading stops at the first missing number",
       "[Profile0]\nName=a\nIsRelative=1\nPath=a.x\n[Profile2]\nName=c\nIsRelative=1\nPath=c.x\n",
       "",
       {{"a", "a.x"}}},
      {"a section without Path= or Name= is skipped, the numbering goes on",
       "[Profile0]\nName=a\nIsRelative=1\n[Profile1]\nIsRelative=1\nPath=b.x\n"
       "[Profile2]\nName=c\nIsRelative=1\nPath=c.x\n",
       "",
       {{"c", "c.x"}}},
      {"a relative path that is not absolute here is skipped; sub-folders are kept",
       "[Profile0]\nName=a\nIsRelative=0\nPath=a.x\n"
       "[Profile1]\nName=b\nIsRelative=1\nPath=Profiles/b.x\n",
       "",
       {{"b", "Profiles/b.x"}}},
      {"Windows back slashes are part of the name on this system",
       "[Profile0]\nName=w\nIsRelative=1\nPath=Profiles\\w.x\n",
       "",
       {{"w", "Profiles\\w.x"}}},
      {"unknown keys and sections, comments, blanks before lines, a key set twice",
       "; comment\n[Other]\nName=z\nPath=z\n[Profile0]\n  Name=first\nName=a\nColour=red\n"
       "# note\nIsRelative=1\nPath=a.x\n[Profile0]\nDefault=1\n",
       "",
       {{"a", "a.x", true}}},
      {"installs.ini counts when profiles.ini has no Version=",
       "[Profile0]\nName=a\nIsRelative=1\nPath=a.x\nDefault=1\n"
       "[Profile1]\nName=b\nIsRelative=1\nPath=b.x\n",
       "[FDC34C9F024745EB]\nDefault=b.x\nLocked=1\n",
       {{"a", "a.x"}, {"b", "b.x", true}}},
      {"installs.ini does not count when profiles.ini has Version=",
       "[General]\nVersion=2\n[Profile0]\nName=a\nIsRelative=1\nPath=a.x\nDefault=1\n"
       "[Profile1]\nName=b\nIsRelative=1\nPath=b.x\n",
       "[FDC34C9F024745EB]\nDefault=b.x\n",
       {{"a", "a.x", true}, {"b", "b.x"}}},
      {"the first install section that names a profile decides",
       "[General]\nVersion=2\n[InstallAA]\nDefault=b.x\n[InstallBB]\nDefault=a.x\n"
       "[Profile0]\nName=a\nIsRelative=1\nPath=a.x\n[Profile1]\nName=b\nIsRelative=1\nPath=b.x\n",
       "",
       {{"a", "a.x"}, {"b", "b.x", true}}},
      {"no sections", "Name=a\nPath=a.x\n", "", {}},
      {"not an INI file at all",
       std::string("\x7f"
                   "ELF\0\x01\x02[Profile0",
                   14),
       "",
       {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // A new folder for each case, so that an installs.ini written for one row cannot decide the
    // default of the next.
    const TempFolder home;
    WriteBytes(home.File("profiles.ini"), c.profilesIni);
    if (!c.installsIni.empty()) WriteBytes(home.File("installs.ini"), c.installsIni);
    EXPECT_EQ(SeenIn(ReadProfilesIn(home.path().string()), home.path().string()), c.expected);
  }
}

// Three ways to have nothing to read: a home without the file, a home that does not exist, and a
// folder in the file's place. Each must give an empty list and no exception.
TEST(ProfileDiscovery, MissingOrUnreadableProfilesIniGivesNoProfiles) {
  const TempFolder home;
  EXPECT_TRUE(ReadProfilesIn(home.path().string()).empty());
  EXPECT_TRUE(ReadProfilesIn(home.File("not-there")).empty());
  std::filesystem::create_directory(home.File("profiles.ini"));
  EXPECT_TRUE(ReadProfilesIn(home.path().string()).empty());
}

// The three profiles differ in what is on disk: open.x has an empty prefs.js and a held lock,
// empty.x is a bare folder, and gone.x does not exist. All three are listed, since the list
// follows profiles.ini and not the folders.
TEST(ProfileDiscovery, ReportsEachProfilesStateAndWritesNothing) {
  const TempFolder home;
  const std::string ini =
      "[Profile0]\nName=open\nIsRelative=1\nPath=open.x\nDefault=1\n"
      "[Profile1]\nName=empty\nIsRelative=1\nPath=empty.x\n"
      "[Profile2]\nName=gone\nIsRelative=1\nPath=gone.x\n";
  WriteBytes(home.File("profiles.ini"), ini);
  std::filesystem::create_directory(home.File("open.x"));
  std::filesystem::create_directory(home.File("empty.x"));
  // An empty file is enough for hasPrefs, which depends on the file being there and not on what it
  // holds.
  WriteBytes(home.File("open.x/prefs.js"), "");
  WriteBytes(home.File("open.x/compatibility.ini"),
             "[Compatibility]\r\nLastVersion=153.9.0_20261207181813/20261207181813\r\n");
  // Must be ready before the profiles are read, because the running check below rests on its hold
  // on the lock file.
  const OtherProcess thunderbird(home.File("open.x/.parentlock"));
  ASSERT_TRUE(thunderbird.ready());
  // Taken once the set-up is complete, so that a difference at the end points to ReadProfilesIn
  // and not to the files made above.
  const auto namesBefore = home.Names();

  const auto profiles = ReadProfilesIn(home.path().string());
  ASSERT_EQ(profiles.size(), 3U);
  const ThunderbirdProfile& open = profiles[0];
  EXPECT_EQ(open.folder, home.File("open.x"));
  EXPECT_EQ(open.prefsFile, home.File("open.x/prefs.js"));
  EXPECT_TRUE(open.hasPrefs);
  EXPECT_TRUE(open.running);
  // The value is passed on whole, with both build numbers but without the CR that ends its line.
  EXPECT_EQ(open.lastVersion, "153.9.0_20261207181813/20261207181813");
  for (const auto& other : {profiles[1], profiles[2]}) {
    SCOPED_TRACE(other.name);
    EXPECT_FALSE(other.hasPrefs);
    EXPECT_FALSE(other.running);
    EXPECT_EQ(other.lastVersion, "");
  }
  // The list of names would not show a changed content, so the bytes are compared as well.
  EXPECT_EQ(ReadBytes(home.File("profiles.ini")), ini);
  EXPECT_EQ(home.Names(), namesBefore);
  EXPECT_FALSE(std::filesystem::exists(home.File("gone.x")));
}

// The names differ only in case, and two are the same. The comparison is exact, so "Work" and
// "work" are different profiles and "WORK" is none; of the two called "work" the first in the list
// is returned.
TEST(ProfileDiscovery, DefaultAndNamedProfileAreFoundByExactName) {
  std::vector<ThunderbirdProfile> profiles(3);
  profiles[0].name = "Work";
  profiles[0].folder = "/w";
  profiles[1].name = "work";
  profiles[1].folder = "/x";
  profiles[1].isDefault = true;
  profiles[2].name = "work";
  profiles[2].folder = "/y";
  ASSERT_NE(DefaultProfile(profiles), nullptr);
  EXPECT_EQ(DefaultProfile(profiles)->folder, "/x");
  EXPECT_EQ(ProfileNamed(profiles, "Work")->folder, "/w");
  EXPECT_EQ(ProfileNamed(profiles, "work")->folder, "/x");
  EXPECT_EQ(ProfileNamed(profiles, "WORK"), nullptr);
  // An empty list gives a null pointer, so callers must check before they use the result.
  EXPECT_EQ(DefaultProfile({}), nullptr);
}

}  // namespace
}  // namespace quenmarch::test
