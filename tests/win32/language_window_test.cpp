#include <gtest/gtest.h>
#include <windows.h>
// The other Win32 headers need windows.h before them.
#include <commctrl.h>
#include <windowsx.h>

#include <string>
#include <vector>

#include "document/list_order_document.h"
#include "prefs/preference_index.h"
#include "tests/win32/window_fixture.h"
#include "translation/system_language.h"
#include "win32/list_order_dialog.h"
#include "win32/wide_text.h"

namespace quenmarch::test {
namespace {

// The language is chosen from the user's UI language before the window is made,
// as the program does.
class SystemLanguageChoice {
 public:
  SystemLanguageChoice() : used_(UseSystemLanguage()) {}
  SystemLanguageChoice(const SystemLanguageChoice&) = delete;
  SystemLanguageChoice& operator=(const SystemLanguageChoice&) = delete;
  ~SystemLanguageChoice() { UseLanguages({}); }

 protected:
  std::string used_;
};

class GermanUi : private SystemLanguageChoice, public WindowTest {
 protected:
  const std::string& Used() const { return used_; }
};

std::string MenuText(HMENU menu, UINT position) {
  wchar_t text[256] = {};
  GetMenuStringW(menu, position, text, 256, MF_BYPOSITION);
  return win32::Narrow(text);
}

// Runs only where Wine is given a German UI language (LC_ALL=de_DE.UTF-8, which
// Wine 8 reads even where that locale is not installed); ctest does so.
TEST_F(GermanUi, DISABLED_MenusColumnsAndButtonsSpeakGerman) {
  ASSERT_EQ(Used(), "de");
  OpenWindowOn(FourAccountsPrefs());
  HMENU bar = GetMenu(Window());
  std::vector<std::string> menus;
  for (UINT i = 0; i < 3; ++i) menus.push_back(MenuText(bar, i));
  EXPECT_EQ(menus, (std::vector<std::string>{"&Datei", "&Bearbeiten", "&Hilfe"}));
  EXPECT_EQ(MenuText(GetSubMenu(bar, 0), 0).substr(0, 8), "&Öffnen");

  // Each column's title fits: the list measures it in its own font.
  HWND header = ListView_GetHeader(List());
  for (int column = 0; column < 4; ++column) {
    wchar_t title[64] = {};
    HDITEMW item{};
    item.mask = HDI_TEXT;
    item.pszText = title;
    item.cchTextMax = 64;
    Header_GetItem(header, column, &item);
    const int needed = static_cast<int>(
        SendMessageW(List(), LVM_GETSTRINGWIDTHW, 0, reinterpret_cast<LPARAM>(title)));
    EXPECT_GT(ListView_GetColumnWidth(List(), column), needed) << win32::Narrow(title);
  }
  EXPECT_EQ(Column(0).size(), 4U);
  // The longer titles widen the new window rather than bring a horizontal
  // scroll bar.
  EXPECT_EQ(GetWindowLongW(List(), GWL_STYLE) & WS_HSCROLL, 0);
}

// The identities dialog in German: its title, and every button's caption in
// full, measured in the button's own font.
TEST_F(GermanUi, DISABLED_TheListDialogsButtonsFitGerman) {
  ASSERT_EQ(Used(), "de");
  OpenWindowOn(
      "user_pref(\"mail.account.account1.identities\", \"id1,id2\");\r\n"
      "user_pref(\"mail.account.account1.server\", \"server1\");\r\n"
      "user_pref(\"mail.accountmanager.accounts\", \"account1\");\r\n"
      "user_pref(\"mail.server.server1.name\", \"Alpha\");\r\n"
      "user_pref(\"mail.smtpserver.smtp1.hostname\", \"a.invalid\");\r\n"
      "user_pref(\"mail.smtpserver.smtp2.hostname\", \"b.invalid\");\r\n"
      "user_pref(\"mail.smtpservers\", \"smtp1,smtp2\");\r\n");
  PreferenceIndex preferences;
  preferences.LoadPreferences(PrefsPath());
  win32::ListOrderDialog dialog(GetModuleHandleW(nullptr), dialogs_, Window());
  ListOrderDocument list(dialog.DialogPrompts(), clock_, "Quenmarch", PrefsPath(), preferences,
                         OrderedList::kOutgoingServers);
  ASSERT_TRUE(dialog.Create(list));
  Pump();
  wchar_t title[128] = {};
  GetWindowTextW(dialog.Handle(), title, 128);
  EXPECT_EQ(win32::Narrow(title), "Postausgangs-Server (SMTP)");
  int buttons = 0;
  for (HWND child = GetWindow(dialog.Handle(), GW_CHILD); child != nullptr;
       child = GetWindow(child, GW_HWNDNEXT)) {
    wchar_t name[32] = {};
    GetClassNameW(child, name, 32);
    if (std::wstring(name) != L"Button" || !IsWindowVisible(child)) continue;
    wchar_t caption[128] = {};
    const int length = GetWindowTextW(child, caption, 128);
    HDC context = GetDC(child);
    const HGDIOBJ before = SelectObject(context, GetWindowFont(child));
    SIZE needed{};
    GetTextExtentPoint32W(context, caption, length, &needed);
    SelectObject(context, before);
    ReleaseDC(child, context);
    RECT inside{};
    GetClientRect(child, &inside);
    EXPECT_GT(inside.right, needed.cx) << win32::Narrow(caption);
    ++buttons;
  }
  EXPECT_EQ(buttons, 9);
}

}  // namespace
}  // namespace quenmarch::test
