#include <gtest/gtest.h>
#include <windows.h>
// The other Win32 headers need windows.h before them.
#include <commctrl.h>

#include <string>
#include <vector>

#include "tests/win32/window_fixture.h"
#include "translation/system_language.h"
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
}

}  // namespace
}  // namespace quenmarch::test
