// The Thunderbird profiles in the window: the first start proposes the default
// profile's prefs.js, and File ▸ Open Profile opens one by name.

#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/app/startup_fixture.h"
#include "tests/support/frozen_clock.h"
#include "tests/support/other_process.h"
#include "tests/ui/scripted_dialogs.h"
#include "ui/FormUnitMain.h"

namespace quenmarch::test {
namespace {

const std::vector<std::string> kSampleRows{"3", "2", "4", "1"};

// HOME/.thunderbird as Thunderbird leaves it: "home" (legacy default), "work"
// (the install's default), "empty" without prefs.js, "busy" open in a running
// Thunderbird.
class ProfilesInWindow : public StartupTest {
 protected:
  ProfilesInWindow() {
    // The two kinds of default disagree: Default=1 marks home, while the install section names
    // w.work. A test that expects work therefore shows that the install's choice wins.
    Write(".thunderbird/profiles.ini",
          "[Profile0]\nName=home\nIsRelative=1\nPath=h.default\nDefault=1\n\n"
          "[InstallFDC34C9F024745EB]\nDefault=w.work\nLocked=1\n\n"
          "[Profile1]\nName=work\nIsRelative=1\nPath=w.work\n\n"
          "[Profile2]\nName=empty\nIsRelative=1\nPath=e.empty\n\n"
          "[Profile3]\nName=busy\nIsRelative=1\nPath=b.busy\n\n"
          "[General]\nStartWithLastProfile=1\nVersion=2\n");
    for (const char* folder : {"h.default", "w.work", "e.empty", "b.busy"}) {
      std::filesystem::create_directories(Thunderbird(folder));
    }
    // e.empty is left out, so that profile has a folder but nothing to open.
    for (const char* folder : {"h.default", "w.work", "b.busy"}) {
      CopyFile(SampleProfilePath(), Thunderbird(folder) + "/prefs.js");
    }
  }

  std::string Thunderbird(const std::string& name) const {
    return Folder() + "/home/.thunderbird/" + name;
  }
  // The name is relative to the home folder, and missing parent folders are made first. A failed
  // ASSERT leaves only this helper, not the constructor that called it.
  void Write(const std::string& name, const std::string& bytes) const {
    const std::filesystem::path path = Folder() + "/home/" + name;
    std::filesystem::create_directories(path.parent_path());
    FILE* file = std::fopen(path.c_str(), "wb");
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(std::fwrite(bytes.data(), 1, bytes.size(), file), bytes.size());
    std::fclose(file);
  }

  ScriptedDialogs dialogs_;
  FrozenClock clock_{{2024, 3, 5, 14, 7, 9}};
};

TEST_F(ProfilesInWindow, FirstStartProposesTheDefaultProfilesPrefs) {
  dialogs_.fileAnswers.push_back(Thunderbird("w.work/prefs.js"));
  TformMain window(dialogs_, clock_);
  ASSERT_TRUE(window.FormShow());
  EXPECT_EQ(dialogs_.proposedFiles, std::vector<std::string>{Thunderbird("w.work/prefs.js")});
  EXPECT_EQ(window.RowAccountNumbers(), kSampleRows);
  EXPECT_EQ(StoredLastFile(), Thunderbird("w.work/prefs.js"));
}

TEST_F(ProfilesInWindow, ADefaultWithoutPrefsGivesWayToTheFirstProfileWithOne) {
  // w.work is still the install's default but has no file, so the choice falls to h.default. No
  // answer is queued, as only the proposal matters here.
  std::filesystem::remove(Thunderbird("w.work/prefs.js"));
  TformMain window(dialogs_, clock_);
  EXPECT_FALSE(window.FormShow());
  EXPECT_EQ(dialogs_.proposedFiles, std::vector<std::string>{Thunderbird("h.default/prefs.js")});
}

TEST_F(ProfilesInWindow, ARememberedFileIsProposedUnchanged) {
  // This file does not exist, yet it is proposed ahead of the profiles that do.
  StoreLastFile(Folder() + "/gone/prefs.js");
  TformMain window(dialogs_, clock_);
  EXPECT_FALSE(window.FormShow());
  EXPECT_EQ(dialogs_.proposedFiles, std::vector<std::string>{Folder() + "/gone/prefs.js"});
}

TEST_F(ProfilesInWindow, OpenProfileListsThemDefaultFirstAndOpensTheChosenOne) {
  // Must be running before the menu is filled, or busy would not be marked as in use.
  const OtherProcess thunderbird(Thunderbird("b.busy/.parentlock"));
  ASSERT_TRUE(thunderbird.ready());
  dialogs_.fileAnswers.push_back(Thunderbird("w.work/prefs.js"));
  TformMain window(dialogs_, clock_);
  ASSERT_TRUE(window.FormShow());

  auto* menu = window.findChild<QMenu*>("mnuOpenProfile");
  ASSERT_NE(menu, nullptr);
  // The menu is filled when it is about to show. It is not popped up here, so the signal is sent
  // by hand, and the aOpenProfile_ actions are looked up only afterwards.
  emit menu->aboutToShow();
  QStringList texts;
  std::vector<bool> enabled;
  for (const QAction* action : menu->actions()) {
    texts << action->text();
    enabled.push_back(action->isEnabled());
  }
  // The default, work, moves to the front; the others keep the order of profiles.ini. A missing
  // prefs.js disables an entry, but a profile in use can still be chosen.
  EXPECT_EQ(texts, (QStringList{"work (default)", "home", "empty (no prefs.js)", "busy (in use)"}));
  EXPECT_EQ(enabled, (std::vector<bool>{true, true, false, true}));

  // An unsaved order is asked about first; cancelled, the window keeps its file.
  auto* home = window.findChild<QAction*>("aOpenProfile_home");
  ASSERT_NE(home, nullptr);
  window.findChild<QAction*>("aSortByServerName")->trigger();
  ASSERT_TRUE(window.Editor().IsModified());
  // No save choice is queued, which counts as the cancel.
  home->trigger();
  EXPECT_EQ(dialogs_.saveQuestions.size(), 1u);
  EXPECT_EQ(window.PrefsFileName(), Thunderbird("w.work/prefs.js"));

  dialogs_.saveChoices.push_back(UnsavedAnswer::kDiscard);
  // This opens the profile without a file dialog, so no file answer is queued. The menu has not
  // been refilled since the lookup, so the same action serves again.
  home->trigger();
  EXPECT_EQ(window.PrefsFileName(), Thunderbird("h.default/prefs.js"));
  EXPECT_EQ(window.RowAccountNumbers(), kSampleRows);
  EXPECT_EQ(StoredLastFile(), Thunderbird("h.default/prefs.js"));
  EXPECT_TRUE(dialogs_.errors.empty());

  // A profile whose prefs.js went since the menu was filled is refused.
  emit menu->aboutToShow();
  // Removed after the refill: done before it, the entry would be disabled and trigger() would do
  // nothing, so no error would appear.
  std::filesystem::remove(Thunderbird("b.busy/prefs.js"));
  window.findChild<QAction*>("aOpenProfile_busy")->trigger();
  ASSERT_EQ(dialogs_.errors.size(), 1u);
  EXPECT_EQ(window.PrefsFileName(), Thunderbird("h.default/prefs.js"));
  EXPECT_EQ(StoredLastFile(), Thunderbird("h.default/prefs.js"));
}

TEST_F(ProfilesInWindow, WithoutProfilesTheMenuSaysSo) {
  // The profile folders and their prefs.js files stay, so the list depends on profiles.ini alone.
  std::filesystem::remove(Folder() + "/home/.thunderbird/profiles.ini");
  TformMain window(dialogs_, clock_);
  auto* menu = window.findChild<QMenu*>("mnuOpenProfile");
  emit menu->aboutToShow();
  ASSERT_EQ(menu->actions().size(), 1);
  EXPECT_EQ(menu->actions()[0]->text(), "No Thunderbird profiles found");
  EXPECT_FALSE(menu->actions()[0]->isEnabled());
}

}  // namespace
}  // namespace quenmarch::test
