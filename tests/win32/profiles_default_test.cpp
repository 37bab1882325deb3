// The Thunderbird profiles (first start, File > Open Profile) and the default
// account (its mark, Set as Default, saved with the order) in the native window.

#include <windows.h>
// The other Win32 headers need windows.h before them.
#include <commctrl.h>

#include <filesystem>
#include <string>
#include <vector>

#include "prefs/account_findings.h"
#include "prefs/path_text.h"
#include "profiles/profile_places.h"
#include "tests/win32/window_fixture.h"
#include "win32/resource_ids.h"
#include "win32/wide_text.h"

namespace quenmarch::test {
namespace {

using Rows = std::vector<std::string>;

// profiles.ini in a folder of its own under a user folder named outside ASCII
// (C:\Users\Jürgen, C:\Users\Иван), found through QUENMARCH_THUNDERBIRD_HOME:
// "work" (the default, with a prefs.js) and "empty" (without one).
class ProfilesTest : public WindowTest, public testing::WithParamInterface<const char*> {
 protected:
  ProfilesTest() : home_(folder_.File("Users\\" + std::string(GetParam()) + "\\Thunderbird")) {
    std::filesystem::create_directories(PathFromUtf8(home_ + "\\Profiles\\w.work"));
    std::filesystem::create_directories(PathFromUtf8(home_ + "\\Profiles\\e.empty"));
    WriteBytes(home_ + "\\profiles.ini",
               "[Profile1]\nName=empty\nIsRelative=1\nPath=Profiles/e.empty\n\n"
               "[Profile0]\nName=work & home\nIsRelative=1\nPath=Profiles/w.work\nDefault=1\n");
    WriteBytes(WorkPrefs(), FourAccountsPrefs());
    SetEnvironmentVariableW(win32::Widen(kThunderbirdHomeVariable).c_str(),
                            win32::Widen(home_).c_str());
  }
  ~ProfilesTest() override {
    SetEnvironmentVariableW(win32::Widen(kThunderbirdHomeVariable).c_str(), nullptr);
  }

  std::string WorkPrefs() const { return home_ + "\\Profiles\\w.work\\prefs.js"; }

  TempFolder folder_;
  const std::string home_;
};

TEST_P(ProfilesTest, TheFirstStartProposesTheDefaultProfile) {
  EXPECT_FALSE(window_.FormShow());  // the scripted dialog cancels
  EXPECT_EQ(dialogs_.proposedFiles, std::vector<std::string>{WorkPrefs()});
}

TEST_P(ProfilesTest, OpenProfileListsTheProfilesAndOpensOne) {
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
  EXPECT_EQ(GetMenuState(profiles, 0, MF_BYPOSITION) & MF_GRAYED, 0U);
  EXPECT_EQ(GetMenuState(profiles, 1, MF_BYPOSITION) & MF_GRAYED, MF_GRAYED);

  Command(IDM_OPEN_PROFILE_FIRST);
  EXPECT_EQ(window_.PrefsFileName(), WorkPrefs());
  EXPECT_EQ(registry_.LastFile(), WorkPrefs());
  EXPECT_EQ(Numbers(), (Rows{"2", "4", "1", "3"}));
}

INSTANTIATE_TEST_SUITE_P(UserFolders, ProfilesTest,
                         testing::Values("J\xC3\xBCrgen", "\xD0\x98\xD0\xB2\xD0\xB0\xD0\xBD"),
                         [](const testing::TestParamInfo<const char*>& param) {
                           return param.index == 0 ? std::string("Latin") : std::string("Cyrillic");
                         });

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
  EXPECT_EQ(Title(), TitleOnPrefs(true));
  Press('S', kCtrl);
  std::string expected = WithDefault("1");
  EXPECT_EQ(ReadBytes(PrefsPath()), expected);
  Press('Z', kCtrl);
  EXPECT_EQ(ItemImage(List(), 1).iImage, 0);
}

// Account 3 is not in the stored order, account 5 has no server: Thunderbird
// skips it. A Save adds account 3 to the order, and its mark goes.
TEST_F(WindowTest, TheRowsShowTheirMarksAndASaveClearsTheNotShownOne) {
  std::string prefs = WithDefault("2");
  const std::string order = "account2,account4,account1,account3";
  prefs.replace(prefs.find(order), order.size(), "account2,account4,account1");
  OpenWindowOn(prefs + "user_pref(\"mail.account.account5.identities\", \"id1\");\r\n");
  ASSERT_EQ(Numbers(), (Rows{"2", "4", "1", "3", "5"}));
  const auto images = [this] {
    std::vector<int> result;
    for (int row = 0; row < 5; ++row) result.push_back(ItemImage(List(), row).iImage);
    return result;
  };
  EXPECT_EQ(images(), (std::vector<int>{0, I_IMAGENONE, I_IMAGENONE, 1, 2}));
  // What a screen reader hears: the marks in words, not only the number.
  EXPECT_EQ(window_.AccessibleRowName(0), L"2, Default account");
  EXPECT_EQ(window_.AccessibleRowName(1), L"4");
  EXPECT_EQ(win32::Narrow(window_.AccessibleRowName(3)), "3, " + std::string(kNotInOrderText));
  EXPECT_EQ(win32::Narrow(window_.AccessibleRowName(4)),
            "5, Thunderbird skips this account: the file has no mail.account.account5.server "
            "line., " +
                std::string(kNotInOrderText));
  ClickRow(2);
  Press(VK_HOME, kAlt);
  Press('S', kCtrl);
  ASSERT_EQ(Numbers(), (Rows{"1", "2", "4", "3", "5"}));
  EXPECT_EQ(images(), (std::vector<int>{I_IMAGENONE, 0, I_IMAGENONE, I_IMAGENONE, 2}));
}

}  // namespace
}  // namespace quenmarch::test
