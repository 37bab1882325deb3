// The Thunderbird profiles (first start, File > Open Profile) and the default
// account (its mark, Set as Default, saved with the order) in the native window.

#include <windows.h>
// The other Win32 headers need windows.h before them.
#include <commctrl.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "profiles/profile_places.h"
#include "save/profile_guard.h"
#include "tests/win32/window_fixture.h"
#include "win32/resource_ids.h"
#include "win32/wide_text.h"

namespace quenmarch::test {
namespace {

using Rows = std::vector<std::string>;

// profiles.ini in a folder of its own, found through QUENMARCH_THUNDERBIRD_HOME:
// "work" (the default, with a prefs.js) and "empty" (without one).
class ProfilesTest : public WindowTest {
 protected:
  ProfilesTest() {
    std::filesystem::create_directories(home_.path() / "Profiles" / "w.work");
    std::filesystem::create_directories(home_.path() / "Profiles" / "e.empty");
    WriteBytes(home_.File("profiles.ini"),
               "[Profile1]\nName=empty\nIsRelative=1\nPath=Profiles/e.empty\n\n"
               "[Profile0]\nName=work & home\nIsRelative=1\nPath=Profiles/w.work\nDefault=1\n");
    WriteBytes(WorkPrefs(), FourAccountsPrefs());
    _putenv_s(kThunderbirdHomeVariable, home_.path().string().c_str());
  }
  ~ProfilesTest() override { _putenv_s(kThunderbirdHomeVariable, ""); }

  std::string WorkPrefs() const {
    return (home_.path() / "Profiles" / "w.work" / "prefs.js").string();
  }

  TempFolder home_;
};

TEST_F(ProfilesTest, TheFirstStartProposesTheDefaultProfile) {
  EXPECT_FALSE(window_.FormShow());  // the scripted dialog cancels
  ASSERT_EQ(dialogs_.proposedFiles.size(), 1U);
  EXPECT_EQ(std::filesystem::path(dialogs_.proposedFiles[0]), std::filesystem::path(WorkPrefs()));
}

TEST_F(ProfilesTest, OpenProfileListsTheProfilesAndOpensOne) {
  OpenWindowOn(FourAccountsPrefs());
  HMENU file = GetSubMenu(GetMenu(Window()), 0);
  HMENU profiles = GetSubMenu(file, 1);
  ASSERT_NE(profiles, nullptr);
  SendMessageW(Window(), WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(profiles), 1);
  std::vector<std::string> texts;
  for (int i = 0; i < GetMenuItemCount(profiles); ++i) {
    wchar_t text[128] = {};
    GetMenuStringW(profiles, static_cast<UINT>(i), text, 128, MF_BYPOSITION);
    texts.push_back(win32::Narrow(text));
  }
  EXPECT_EQ(texts, (Rows{"work && home (default)", "empty (no prefs.js)"}));
  EXPECT_EQ(GetMenuState(profiles, 1, MF_BYPOSITION) & MF_GRAYED, MF_GRAYED);

  Command(IDM_OPEN_PROFILE_FIRST);
  EXPECT_EQ(std::filesystem::path(window_.PrefsFileName()), std::filesystem::path(WorkPrefs()));
  EXPECT_EQ(std::filesystem::path(registry_.LastFile()), std::filesystem::path(WorkPrefs()));
  EXPECT_EQ(Numbers(), (Rows{"2", "4", "1", "3"}));
}

// Servers of a type Thunderbird takes as the default's.
std::string WithDefault(const std::string& number) {
  std::string prefs = FourAccountsPrefs();
  for (const char* server : {"1", "2", "3", "4"}) {
    prefs += std::string("user_pref(\"mail.server.server") + server + ".type\", \"imap\");\r\n";
  }
  return prefs + "user_pref(\"mail.accountmanager.defaultaccount\", \"account" + number +
         "\");\r\n";
}

LVITEMW ItemImage(HWND list, int row) {
  LVITEMW item{};
  item.mask = LVIF_IMAGE;
  item.iItem = row;
  ListView_GetItem(list, &item);
  return item;
}

TEST_F(WindowTest, SetAsDefaultMarksTheRowAndIsSavedWithTheOrder) {
  OpenWindowOn(WithDefault("4"));
  EXPECT_EQ(ItemImage(List(), 1).iImage, 0);  // account4: the default mark
  EXPECT_NE(ItemImage(List(), 0).iImage, 0);
  ClickRow(1);
  HMENU edit = GetSubMenu(GetMenu(Window()), 1);
  SendMessageW(Window(), WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(edit), 1);
  EXPECT_EQ(GetMenuState(edit, IDM_SET_DEFAULT, MF_BYCOMMAND) & MF_GRAYED, MF_GRAYED);  // already

  ClickRow(2);
  Command(IDM_SET_DEFAULT);
  EXPECT_EQ(ItemImage(List(), 2).iImage, 0);
  EXPECT_NE(ItemImage(List(), 1).iImage, 0);
  EXPECT_EQ(Title(), "Thunderbird Quenmarch*");
  Press('S', kCtrl);
  std::string expected = WithDefault("1");
  EXPECT_EQ(ReadBytes(PrefsPath()), expected);
  Press('Z', kCtrl);
  EXPECT_EQ(ItemImage(List(), 1).iImage, 0);
}

// user.js would set its own default at Thunderbird's next start: Save asks first.
TEST_F(WindowTest, SetAsDefaultUnderAUserJsDefaultIsAskedAbout) {
  OpenWindowOn(WithDefault("4"));
  const std::string userJs =
      std::filesystem::path(PrefsPath()).replace_filename("user.js").string();
  WriteBytes(userJs, "user_pref('mail.accountmanager.defaultaccount', 'account4');");
  dialogs_.saveAnswers = {false};
  ClickRow(2);
  Command(IDM_SET_DEFAULT);
  Press('S', kCtrl);
  ASSERT_EQ(dialogs_.questions.size(), 1U);
  EXPECT_EQ(dialogs_.questions[0].text, UserJsOverridesDefaultText(userJs) + " Save anyway?");
  EXPECT_EQ(ReadBytes(PrefsPath()), WithDefault("4"));
  EXPECT_EQ(Title(), "Thunderbird Quenmarch*");
}

}  // namespace
}  // namespace quenmarch::test
