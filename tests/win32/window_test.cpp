// The main window driven with real messages: keys through the message loop and
// the accelerator table, list view notifications, menu commands; the rows read
// back from the list view.

#include <windows.h>
// The other Win32 headers need windows.h before them.
#include <commctrl.h>
#include <oleacc.h>

#include <atomic>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "document/window_texts.h"
#include "editor/window_layout.h"
#include "save/backups.h"
#include "save/clock.h"
#include "save/profile_guard.h"
#include "tests/support/other_program_win32.h"
#include "tests/win32/window_fixture.h"
#include "win32/application_title.h"
#include "win32/dialogs.h"
#include "win32/resource_ids.h"
#include "win32/wide_text.h"

namespace quenmarch::test {
namespace {

using Rows = std::vector<std::string>;
const Rows kStored{"2", "4", "1", "3"};

TEST_F(WindowTest, FourColumnsAndOnlyServerNameFollowsTheWidth) {
  OpenWindowOn(FourAccountsPrefs());
  const std::vector<std::wstring> titles{L"Acct#", L"Server Name", L"Host Name", L"Identities"};
  for (int column = 0; column < 4; ++column) {
    wchar_t text[64] = {};
    LVCOLUMNW info{};
    info.mask = LVCF_TEXT;
    info.pszText = text;
    info.cchTextMax = 64;
    ASSERT_TRUE(ListView_GetColumn(List(), column, &info));
    EXPECT_EQ(std::wstring(text), titles[static_cast<std::size_t>(column)]);
  }
  const auto widths = [this] {
    std::vector<int> result;
    for (int column = 0; column < 4; ++column) {
      result.push_back(ListView_GetColumnWidth(List(), column));
    }
    return result;
  };
  RECT inside{};
  GetClientRect(List(), &inside);
  EXPECT_EQ(widths(), (std::vector<int>{46, inside.right - 446, 150, 250}));

  RECT outer{};
  GetWindowRect(Window(), &outer);
  SetWindowPos(Window(), nullptr, 0, 0, outer.right - outer.left + 100, outer.bottom - outer.top,
               SWP_NOMOVE | SWP_NOZORDER);
  Pump();
  EXPECT_EQ(widths(), (std::vector<int>{46, inside.right - 446 + 100, 150, 250}));

  // Tool bar on top, status bar at the bottom, the list between them.
  RECT bar{}, list{}, status{};
  GetWindowRect(ToolBar(), &bar);
  GetWindowRect(List(), &list);
  GetWindowRect(StatusBar(), &status);
  EXPECT_LE(bar.bottom, list.top);
  EXPECT_LE(list.bottom, status.top);
  const LONG style = GetWindowLongW(List(), GWL_STYLE);
  EXPECT_EQ(style & (LVS_REPORT | LVS_SINGLESEL), LVS_REPORT | LVS_SINGLESEL);
  EXPECT_TRUE(ListView_GetExtendedListViewStyle(List()) & LVS_EX_FULLROWSELECT);
}

// The Restore Backup dialog that `thread` shows, once visible (its rows are in
// by then). Only that thread's: the test programs running beside this one show
// dialogs of the same title on the same desktop, and close them at any moment.
HWND VisibleBackupDialogOf(DWORD thread) {
  for (HWND window = FindWindowExW(nullptr, nullptr, L"#32770", L"Restore Backup");
       window != nullptr; window = FindWindowExW(nullptr, window, L"#32770", L"Restore Backup")) {
    if (GetWindowThreadProcessId(window, nullptr) == thread && IsWindowVisible(window)) {
      return window;
    }
  }
  return nullptr;
}

// Prefs with `count` accounts, each on a server of its own, in file order.
std::string ManyAccountsPrefs(int count) {
  std::string prefs;
  for (int i = 1; i <= count; ++i) {
    const std::string n = std::to_string(i);
    prefs += "user_pref(\"mail.account.account" + n + ".server\", \"server" + n + "\");\r\n" +
             "user_pref(\"mail.server.server" + n + ".name\", \"Account " + n + "\");\r\n" +
             "user_pref(\"mail.server.server" + n + ".type\", \"imap\");\r\n";
  }
  return prefs;
}

int ColumnsWidth(HWND list) {
  int width = 0;
  for (int column = 0; column < 4; ++column) width += ListView_GetColumnWidth(list, column);
  return width;
}

// A vertical scroll bar narrows the list's inside: "Server Name" gives way, so
// no horizontal one appears; so also after the user widens another column.
TEST_F(WindowTest, TheColumnsFitTheListsInside) {
  OpenWindowOn(ManyAccountsPrefs(2));
  ASSERT_EQ(GetWindowLongW(List(), GWL_STYLE) & WS_VSCROLL, 0);
  OpenWindowOn(ManyAccountsPrefs(40));  // into the window as it stands
  const auto fits = [this] {
    RECT inside{};
    GetClientRect(List(), &inside);
    EXPECT_EQ(ColumnsWidth(List()), inside.right);
    EXPECT_EQ(GetWindowLongW(List(), GWL_STYLE) & WS_HSCROLL, 0);
  };
  ASSERT_NE(GetWindowLongW(List(), GWL_STYLE) & WS_VSCROLL, 0);
  {
    SCOPED_TRACE("with the scroll bar");
    fits();
  }
  // Identities dragged 50 pixels narrower by its right edge in the header.
  HWND header = ListView_GetHeader(List());
  const int edge = ColumnsWidth(List()) - 1;
  PostMessageW(header, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(edge, 5));
  PostMessageW(header, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(edge - 50, 5));
  PostMessageW(header, WM_LBUTTONUP, 0, MAKELPARAM(edge - 50, 5));
  Pump();
  EXPECT_EQ(ListView_GetColumnWidth(List(), 3), 200);
  SCOPED_TRACE("after a column changed");
  fits();
}

TEST_F(WindowTest, EveryEditKeyMovesTheSelectedRowAndKeepsItSelected) {
  const struct {
    const char* name;
    int selected;
    UINT key;
    unsigned modifiers;
    Rows rows;
    int selectedAfter;
  } cases[] = {
      {"Ctrl+Up", 2, VK_UP, kCtrl, {"2", "1", "4", "3"}, 1},
      {"Ctrl+Down", 1, VK_DOWN, kCtrl, {"2", "1", "4", "3"}, 2},
      {"Alt+Up", 2, VK_UP, kAlt, {"2", "1", "4", "3"}, 1},
      {"Alt+Down", 0, VK_DOWN, kAlt, {"4", "2", "1", "3"}, 1},
      {"Ctrl+Shift+Up is Ctrl+Up", 3, VK_UP, kCtrl | kShift, {"2", "4", "3", "1"}, 2},
      {"Ctrl+Alt+Down is Ctrl+Down", 0, VK_DOWN, kCtrl | kAlt, {"4", "2", "1", "3"}, 1},
      {"Alt+Home", 2, VK_HOME, kAlt, {"1", "2", "4", "3"}, 0},
      {"Alt+End", 0, VK_END, kAlt, {"4", "1", "3", "2"}, 3},
      {"Ctrl+Up on the first row", 0, VK_UP, kCtrl, kStored, 0},
      {"Alt+Down on the last row", 3, VK_DOWN, kAlt, kStored, 3},
      {"Up alone: the list's own step", 2, VK_UP, kNoModifier, kStored, 1},
      {"Ctrl+Left: nothing of ours", 2, VK_LEFT, kCtrl, kStored, 2},
  };
  for (const auto& c : cases) {
    OpenWindowOn(FourAccountsPrefs());
    ClickRow(c.selected);
    ASSERT_EQ(SelectedRow(), c.selected) << c.name;
    Press(c.key, c.modifiers);
    EXPECT_EQ(Numbers(), c.rows) << c.name;
    EXPECT_EQ(SelectedRow(), c.selectedAfter) << c.name;
    EXPECT_EQ(Title(), TitleOnPrefs(c.rows != kStored)) << c.name;
  }
}

TEST_F(WindowTest, AutoRepeatMovesOneStepPerRepeat) {
  OpenWindowOn(FourAccountsPrefs());
  ClickRow(3);
  Hold(VK_UP, kCtrl, 5);
  EXPECT_EQ(Numbers(), (Rows{"3", "2", "4", "1"}));
  EXPECT_EQ(SelectedRow(), 0);
}

TEST_F(WindowTest, UndoRedoAndSortThroughKeysAndMenus) {
  OpenWindowOn(FourAccountsPrefs());
  EXPECT_FALSE(ButtonEnabled(IDM_UNDO));
  EXPECT_FALSE(ButtonEnabled(IDM_REDO));
  Command(IDM_SORT);
  EXPECT_EQ(Column(1), (Rows{"alpha", "Bravo", "Charlie", "delta@example.org"}));
  EXPECT_TRUE(ButtonEnabled(IDM_UNDO));
  ClickRow(3);
  Press(VK_HOME, kAlt);
  EXPECT_EQ(Numbers(), (Rows{"1", "3", "2", "4"}));
  Press('Z', kCtrl);
  EXPECT_EQ(Numbers(), (Rows{"3", "2", "4", "1"}));
  EXPECT_EQ(SelectedRow(), 3);  // the row the undone move had moved
  Press('Z', kCtrl);
  EXPECT_EQ(Numbers(), kStored);
  EXPECT_EQ(Title(), TitleOnPrefs());
  EXPECT_FALSE(ButtonEnabled(IDM_UNDO));
  Press('Y', kCtrl);
  EXPECT_EQ(Numbers(), (Rows{"3", "2", "4", "1"}));
  Press('Z', kCtrl | kShift);
  EXPECT_EQ(Numbers(), (Rows{"1", "3", "2", "4"}));
  EXPECT_FALSE(ButtonEnabled(IDM_REDO));
  Command(IDM_UNDO);
  Command(IDM_UNDO);
  Command(IDM_REDO);
  EXPECT_EQ(Numbers(), (Rows{"3", "2", "4", "1"}));
}

TEST_F(WindowTest, ButtonsAreEnabledOnlyWhereTheyWouldDoSomething) {
  OpenWindowOn(FourAccountsPrefs());
  for (int id : {IDM_MOVE_UP, IDM_MOVE_DOWN, IDM_MOVE_TOP, IDM_MOVE_BOTTOM}) {
    EXPECT_FALSE(ButtonEnabled(id)) << id;  // nothing selected
  }
  EXPECT_TRUE(ButtonEnabled(IDM_SORT));
  ClickRow(0);
  EXPECT_FALSE(ButtonEnabled(IDM_MOVE_UP));
  EXPECT_FALSE(ButtonEnabled(IDM_MOVE_TOP));
  EXPECT_TRUE(ButtonEnabled(IDM_MOVE_DOWN));
  EXPECT_TRUE(ButtonEnabled(IDM_MOVE_BOTTOM));
  ClickRow(3);
  EXPECT_TRUE(ButtonEnabled(IDM_MOVE_UP));
  EXPECT_FALSE(ButtonEnabled(IDM_MOVE_DOWN));
  HMENU edit = GetSubMenu(GetMenu(Window()), 1);
  SendMessageW(Window(), WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(edit), 1);
  EXPECT_EQ(GetMenuState(edit, IDM_MOVE_DOWN, MF_BYCOMMAND) & MF_GRAYED, MF_GRAYED);
  EXPECT_EQ(GetMenuState(edit, IDM_MOVE_UP, MF_BYCOMMAND) & MF_GRAYED, 0U);
}

// The point in the main window's client area at the top or bottom quarter of a row.
POINT RowPoint(HWND window, HWND list, int row, bool upperHalf) {
  RECT bounds{};
  ListView_GetItemRect(list, row, &bounds, LVIR_BOUNDS);
  POINT point{bounds.left + 20, upperHalf ? bounds.top + 2 : bounds.bottom - 2};
  MapWindowPoints(list, window, &point, 1);
  return point;
}

TEST_F(WindowTest, ADraggedRowIsDroppedBetweenRowsAndNowhereElse) {
  const struct {
    const char* name;
    int from;
    int onto;  // -1: outside the list
    bool upperHalf;
    Rows rows;
  } cases[] = {
      {"first onto the lower half of the third", 0, 2, false, {"4", "1", "2", "3"}},
      {"last onto the upper half of the first", 3, 0, true, {"3", "2", "4", "1"}},
      {"second onto its own upper half", 1, 1, true, kStored},
      {"onto the tool bar", 1, -1, true, kStored},
  };
  for (const auto& c : cases) {
    OpenWindowOn(FourAccountsPrefs());
    NMLISTVIEW begin{};
    begin.hdr = {List(), IDC_ACCOUNTS, LVN_BEGINDRAG};
    begin.iItem = c.from;
    SendMessageW(Window(), WM_NOTIFY, IDC_ACCOUNTS, reinterpret_cast<LPARAM>(&begin));
    const POINT target =
        c.onto >= 0 ? RowPoint(Window(), List(), c.onto, c.upperHalf) : POINT{5, 5};
    PostMessageW(Window(), WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(target.x, target.y));
    PostMessageW(Window(), WM_LBUTTONUP, 0, MAKELPARAM(target.x, target.y));
    Pump();
    EXPECT_EQ(Numbers(), c.rows) << c.name;
    EXPECT_EQ(GetCapture(), nullptr) << c.name;
  }
}

// A drag shows a line where the row would go; near the list's edges the list
// scrolls, so a row reaches any place of a long list; Esc lets go of it.
TEST_F(WindowTest, ADragShowsItsLineScrollsTheListAndEscCancelsIt) {
  OpenWindowOn(ManyAccountsPrefs(40));
  const auto beginDrag = [this](int row) {
    NMLISTVIEW begin{};
    begin.hdr = {List(), IDC_ACCOUNTS, LVN_BEGINDRAG};
    begin.iItem = row;
    SendMessageW(Window(), WM_NOTIFY, IDC_ACCOUNTS, reinterpret_cast<LPARAM>(&begin));
  };
  const auto moveTo = [this](POINT point) {
    MoveMouse(Window(), point);
    Pump();
  };
  const auto ticks = [this](int count) {
    for (int i = 0; i < count; ++i) {
      SendMessageW(Window(), WM_TIMER, win32::MainWindow::kDragScrollTimer, 0);
    }
    Pump();
  };
  RECT inside{};
  GetClientRect(List(), &inside);
  RECT third{};
  ListView_GetItemRect(List(), 3, &third, LVIR_BOUNDS);
  const COLORREF line = GetSysColor(COLOR_HIGHLIGHT);
  const int x = inside.right - 3;

  beginDrag(0);
  moveTo(RowPoint(Window(), List(), 3, true));
  EXPECT_EQ(ListPixel(x, third.top), line);
  EXPECT_NE(ListPixel(x, third.top + 4), line);
  ticks(3);  // not near an edge: the list stays
  EXPECT_EQ(ListView_GetTopIndex(List()), 0);
  Press(VK_ESCAPE, kNoModifier);
  EXPECT_EQ(GetCapture(), nullptr);
  EXPECT_NE(ListPixel(x, third.top), line);
  PostMessageW(Window(), WM_LBUTTONUP, 0, 0);
  Pump();
  ASSERT_EQ(Numbers().front(), "1");
  EXPECT_EQ(Title(), TitleOnPrefs());

  // The first row to the very end, then back to the top.
  POINT bottom{inside.right / 2, inside.bottom - 2};
  MapWindowPoints(List(), Window(), &bottom, 1);
  beginDrag(0);
  moveTo(bottom);
  ticks(60);
  EXPECT_GT(ListView_GetTopIndex(List()), 0);
  PostMessageW(Window(), WM_LBUTTONUP, 0, MAKELPARAM(bottom.x, bottom.y));
  Pump();
  EXPECT_EQ(Numbers().back(), "1");

  // Back up over the column headers, which lie inside the list.
  RECT header{};
  GetWindowRect(ListView_GetHeader(List()), &header);
  POINT top{inside.right / 2, static_cast<int>(header.bottom - header.top) / 2};
  MapWindowPoints(List(), Window(), &top, 1);
  beginDrag(39);
  moveTo(top);
  ticks(60);
  EXPECT_EQ(ListView_GetTopIndex(List()), 0);
  PostMessageW(Window(), WM_LBUTTONUP, 0, MAKELPARAM(top.x, top.y));
  Pump();
  EXPECT_EQ(Numbers().front(), "1");
}

TEST_F(WindowTest, SaveWritesTheOrderKeepsTheBackupAndSaysSo) {
  for (const unsigned modifier : {kCtrl, kAlt}) {
    OpenWindowOn(FourAccountsPrefs());
    ClickRow(3);
    Press(VK_HOME, kAlt);
    Press('S', modifier);
    std::string expected = FourAccountsPrefs();
    const std::string stored = "account2,account4,account1,account3";
    expected.replace(expected.find(stored), stored.size(), "account3,account2,account4,account1");
    EXPECT_EQ(ReadBytes(PrefsPath()), expected);
    EXPECT_EQ(ReadBytes(BackupPath()), FourAccountsPrefs());
    EXPECT_EQ(StatusText(), SavedStatusText(PrefsPath(), BackupPath()));
    EXPECT_EQ(Title(), TitleOnPrefs());
    EXPECT_TRUE(ButtonEnabled(IDM_UNDO));  // the history stays
    EXPECT_TRUE(dialogs_.errors.empty());
    Press(VK_DOWN, kAlt);
    EXPECT_EQ(StatusText(), "");  // no longer true once the rows change again
    DeleteFileW(win32::Widen(BackupPath()).c_str());
  }
}

TEST_F(WindowTest, AFailedSaveShowsTheReasonAndKeepsFileAndRows) {
  OpenWindowOn(FourAccountsPrefs());
  ClickRow(0);
  Press(VK_DOWN, kAlt);
  ASSERT_TRUE(SetFileAttributesW(win32::Widen(PrefsPath()).c_str(), FILE_ATTRIBUTE_READONLY));
  Press('S', kCtrl);
  SetFileAttributesW(win32::Widen(PrefsPath()).c_str(), FILE_ATTRIBUTE_NORMAL);
  ASSERT_EQ(dialogs_.errors.size(), 1U);
  EXPECT_EQ(dialogs_.errors[0].caption, win32::ApplicationTitle());
  EXPECT_EQ(dialogs_.errors[0].text,
            "Cannot save file \"" + PrefsPath() + "\": it is read-only. The file was not changed.");
  EXPECT_EQ(ReadBytes(PrefsPath()), FourAccountsPrefs());
  EXPECT_EQ(Numbers(), (Rows{"4", "2", "1", "3"}));
  EXPECT_EQ(Title(), TitleOnPrefs(true));
}

TEST_F(WindowTest, AFileWithoutAccountsSaysSoAndOffersNoSave) {
  OpenWindowOn("# Notes\r\n\r\nThis is not a Thunderbird profile.\r\n");
  ASSERT_EQ(dialogs_.errors.size(), 1U);
  EXPECT_EQ(dialogs_.errors[0].text,
            "The file \"" + PrefsPath() + "\" holds no Thunderbird accounts.");
  EXPECT_TRUE(Numbers().empty());
  EXPECT_FALSE(ButtonEnabled(IDM_SAVE));
  Press('S', kCtrl);
  EXPECT_EQ(ReadBytes(PrefsPath()), "# Notes\r\n\r\nThis is not a Thunderbird profile.\r\n");
  EXPECT_EQ(dialogs_.errors.size(), 1U);
}

// The window drives the document's wait with its timer: while Thunderbird
// holds the profile a tick changes nothing; once it has let go, the next one saves.
TEST_F(WindowTest, SaveWhenThunderbirdClosesIsDrivenByTheWindowsTimer) {
  OpenWindowOn(FourAccountsPrefs());
  ClickRow(3);
  Press(VK_HOME, kAlt);  // 3, 2, 4, 1
  {
    const OtherProgramHoldingFile thunderbird(folder_.File("parent.lock"), "");
    ASSERT_TRUE(thunderbird.ready());
    dialogs_.confirmAnswers = {true};
    Press('S', kCtrl);
    ASSERT_EQ(dialogs_.questions.size(), 1U);
    EXPECT_EQ(dialogs_.questions[0].confirmLabel, SaveWhenClosedButton());
    EXPECT_EQ(StatusText(), WaitingStatusText(PrefsPath()));
    SendMessageW(Window(), WM_TIMER, win32::MainWindow::kWaitTimer, 0);
    EXPECT_EQ(ReadBytes(PrefsPath()), FourAccountsPrefs());
  }
  SendMessageW(Window(), WM_TIMER, win32::MainWindow::kWaitTimer, 0);
  EXPECT_NE(ReadBytes(PrefsPath()).find("\"account3,account2,account4,account1\""),
            std::string::npos);
  EXPECT_EQ(StatusText(), SavedAfterCloseStatusText(PrefsPath(), BackupPath()));
  EXPECT_EQ(Title(), TitleOnPrefs());
  EXPECT_TRUE(dialogs_.errors.empty());
}

// The real dialog: one row per backup, the first selected; the chosen row's
// path comes back, Cancel gives none.
TEST_F(WindowTest, TheBackupListShowsEachBackupAndReturnsTheChosenOne) {
  OpenWindowOn(FourAccountsPrefs());
  std::vector<BackupDescription> backups(2);
  backups[0].entry = {"C:\\p\\prefs.js.2024-03-05_14-07-09.2.backup", "2024-03-05_14-07-09", 2, 10};
  backups[0].serverNames = {"alpha", "Bravo"};
  backups[0].sameAsFile = true;
  backups[1].entry = {"C:\\p\\prefs.js.2024-03-05_14-07-09.backup", "2024-03-05_14-07-09", 1, 9};
  win32::SystemDialogs system;
  for (const bool accept : {true, false}) {
    int rows = -1;
    std::wstring first;
    // The helper waits for the dialog as long as the call that shows it runs: a
    // helper that gave up would leave a modal dialog nobody closes.
    std::atomic<bool> returned = false;
    const DWORD thread = GetCurrentThreadId();
    std::thread answer([&] {
      HWND dialog = nullptr;
      while (dialog == nullptr && !returned) {
        dialog = VisibleBackupDialogOf(thread);
        if (dialog == nullptr) Sleep(10);
      }
      if (dialog == nullptr) return;
      HWND list = GetDlgItem(dialog, IDC_BACKUP_LIST);
      rows = ListView_GetItemCount(list);
      wchar_t text[128] = {};
      ListView_GetItemText(list, 0, 0, text, 128);
      first = text;
      if (accept) {
        ListView_SetItemState(list, 1, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
      }
      PostMessageW(dialog, WM_COMMAND, accept ? IDOK : IDCANCEL, 0);
    });
    const std::optional<std::string> chosen = system.ChooseBackup(Window(), backups);
    returned = true;
    answer.join();
    EXPECT_EQ(rows, 2);
    EXPECT_EQ(first, L"2024-03-05 14:07:09 (2)");
    if (accept) {
      EXPECT_EQ(chosen, backups[1].entry.path);
    } else {
      EXPECT_FALSE(chosen.has_value());
    }
  }
}

// Every text of the dialog fits its column, measured in its font; the list and
// buttons follow the dialog's size, which shrinks no further than designed.
TEST_F(WindowTest, TheBackupDialogFitsItsTextsAndFollowsItsSize) {
  OpenWindowOn(FourAccountsPrefs());
  std::vector<BackupDescription> backups(1);
  backups[0].entry = {"C:\\p\\prefs.js.2024-03-05_14-07-09.backup", "2024-03-05_14-07-09", 1, 9};
  backups[0].serverNames = {"alpha", "Bravo"};
  win32::SystemDialogs system;
  std::vector<std::string> cut;
  LONG style = 0;
  SIZE smallest{};
  RECT listBefore{}, listAfter{}, cancelBefore{}, cancelAfter{};
  // The helper waits as long as the call that shows the dialog runs.
  std::atomic<bool> returned = false;
  const DWORD thread = GetCurrentThreadId();
  std::thread answer([&] {
    HWND dialog = nullptr;
    while (dialog == nullptr && !returned) {
      dialog = VisibleBackupDialogOf(thread);
      if (dialog == nullptr) Sleep(10);
    }
    if (dialog == nullptr) return;
    HWND list = GetDlgItem(dialog, IDC_BACKUP_LIST);
    for (int column = 0; column < 4; ++column) {
      wchar_t text[256] = {};
      ListView_GetItemText(list, 0, column, text, 256);
      if (ListView_GetStringWidth(list, text) >= ListView_GetColumnWidth(list, column)) {
        cut.push_back(win32::Narrow(text));
      }
    }
    style = GetWindowLongW(dialog, GWL_STYLE);
    MINMAXINFO limits{};
    SendMessageW(dialog, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&limits));
    smallest = {limits.ptMinTrackSize.x, limits.ptMinTrackSize.y};
    GetWindowRect(list, &listBefore);
    GetWindowRect(GetDlgItem(dialog, IDCANCEL), &cancelBefore);
    RECT outer{};
    GetWindowRect(dialog, &outer);
    SetWindowPos(dialog, nullptr, 0, 0, outer.right - outer.left + 100,
                 outer.bottom - outer.top + 50, SWP_NOMOVE | SWP_NOZORDER);
    GetWindowRect(list, &listAfter);
    GetWindowRect(GetDlgItem(dialog, IDCANCEL), &cancelAfter);
    smallest.cx -= outer.right - outer.left;
    smallest.cy -= outer.bottom - outer.top;
    PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
  });
  system.ChooseBackup(Window(), backups);
  returned = true;
  answer.join();
  EXPECT_EQ(cut, std::vector<std::string>{});
  EXPECT_EQ(style & WS_THICKFRAME, WS_THICKFRAME);
  EXPECT_EQ(smallest.cx, 0);  // the designed size, measured before the resize
  EXPECT_EQ(smallest.cy, 0);
  EXPECT_EQ(listAfter.right - listAfter.left, listBefore.right - listBefore.left + 100);
  EXPECT_EQ(listAfter.bottom - listAfter.top, listBefore.bottom - listBefore.top + 50);
  EXPECT_EQ(cancelAfter.left - cancelBefore.left, 100);
  EXPECT_EQ(cancelAfter.top - cancelBefore.top, 50);
}

// Closed, the window remembers its place, size and column widths; the next one
// starts so, or maximized; a place on no screen is not used.
TEST_F(WindowTest, TheNextWindowStartsWhereAndAsLargeAsThisOneClosed) {
  OpenWindowOn(FourAccountsPrefs());
  SetWindowPos(Window(), nullptr, 30, 40, 700, 500, SWP_NOZORDER);
  ListView_SetColumnWidth(List(), 3, 200);
  ListView_SetColumnWidth(List(), 2, 120);
  Pump();
  SendMessageW(Window(), WM_CLOSE, 0, 0);
  ASSERT_EQ(Window(), nullptr);

  const auto reopened = [this](const std::function<void(win32::MainWindow&)>& check) {
    win32::MainWindow next(GetModuleHandleW(nullptr), dialogs_, clock_);
    ASSERT_TRUE(next.Create());
    check(next);
  };
  reopened([](win32::MainWindow& next) {
    RECT outer{};
    GetWindowRect(next.Handle(), &outer);
    EXPECT_EQ(outer.left, 30);
    EXPECT_EQ(outer.top, 40);
    EXPECT_EQ(outer.right - outer.left, 700);
    EXPECT_EQ(outer.bottom - outer.top, 500);
    HWND list = GetDlgItem(next.Handle(), IDC_ACCOUNTS);
    EXPECT_EQ(ListView_GetColumnWidth(list, 2), 120);
    EXPECT_EQ(ListView_GetColumnWidth(list, 3), 200);
    EXPECT_EQ(next.ShowCommand(SW_SHOWNORMAL), SW_SHOWNORMAL);
    ShowWindow(next.Handle(), SW_SHOWMAXIMIZED);
    SendMessageW(next.Handle(), WM_CLOSE, 0, 0);
  });
  // Start-up ended before the window showed (the open dialog cancelled).
  reopened([](win32::MainWindow& never) { SendMessageW(never.Handle(), WM_CLOSE, 0, 0); });
  reopened([](win32::MainWindow& next) {
    EXPECT_EQ(next.ShowCommand(SW_SHOWNORMAL), SW_SHOWMAXIMIZED);
    EXPECT_EQ(next.ShowCommand(SW_SHOWMINNOACTIVE), SW_SHOWMINNOACTIVE);
    RECT outer{};
    GetWindowRect(next.Handle(), &outer);
    EXPECT_EQ(outer.left, 30);  // its place when it is restored
    ShowWindow(next.Handle(), SW_SHOWNORMAL);
    SetWindowPos(next.Handle(), nullptr, -30000, -30000, 700, 500, SWP_NOZORDER);
    SendMessageW(next.Handle(), WM_CLOSE, 0, 0);
  });
  reopened([](win32::MainWindow& next) {
    RECT outer{};
    GetWindowRect(next.Handle(), &outer);
    EXPECT_EQ(outer.left, 0);
    EXPECT_EQ(outer.top, 0);
  });
}

// A screen reader names the list, through its window text and through the
// accessibility object the system makes for it.
TEST_F(WindowTest, TheListHasAnAccessibleName) {
  OpenWindowOn(FourAccountsPrefs());
  wchar_t text[64] = {};
  GetWindowTextW(List(), text, 64);
  EXPECT_EQ(std::wstring(text), L"Accounts");
  IAccessible* accessible = nullptr;
  ASSERT_EQ(AccessibleObjectFromWindow(List(), static_cast<DWORD>(OBJID_CLIENT), IID_IAccessible,
                                       reinterpret_cast<void**>(&accessible)),
            S_OK);
  VARIANT self{};
  self.vt = VT_I4;
  self.lVal = CHILDID_SELF;
  BSTR name = nullptr;
  EXPECT_EQ(accessible->get_accName(self, &name), S_OK);
  EXPECT_EQ(std::wstring(name != nullptr ? name : L""), L"Accounts");
  SysFreeString(name);
  accessible->Release();
}

// The colours of the pixels of an image list's picture at least this opaque.
std::set<COLORREF> OpaqueColours(HIMAGELIST images, int index, DWORD leastAlpha = 0xFF) {
  std::set<COLORREF> colours;
  HICON icon = ImageList_GetIcon(images, index, ILD_NORMAL);
  ICONINFO info{};
  if (icon == nullptr || GetIconInfo(icon, &info) == 0) return colours;
  BITMAP shape{};
  GetObjectW(info.hbmColor, sizeof(shape), &shape);
  BITMAPINFO format{};
  format.bmiHeader.biSize = sizeof(format.bmiHeader);
  format.bmiHeader.biWidth = shape.bmWidth;
  format.bmiHeader.biHeight = -shape.bmHeight;
  format.bmiHeader.biPlanes = 1;
  format.bmiHeader.biBitCount = 32;
  format.bmiHeader.biCompression = BI_RGB;
  std::vector<DWORD> pixels(static_cast<std::size_t>(shape.bmWidth * shape.bmHeight));
  HDC screen = GetDC(nullptr);
  GetDIBits(screen, info.hbmColor, 0, static_cast<UINT>(shape.bmHeight), pixels.data(), &format,
            DIB_RGB_COLORS);
  ReleaseDC(nullptr, screen);
  for (const DWORD pixel : pixels) {
    if ((pixel >> 24) >= leastAlpha)
      colours.insert(RGB((pixel >> 16) & 0xFF, (pixel >> 8) & 0xFF, pixel & 0xFF));
  }
  DeleteObject(info.hbmColor);
  DeleteObject(info.hbmMask);
  DestroyIcon(icon);
  return colours;
}

// In a black high-contrast scheme the black pictures would vanish: they take
// the scheme's colours for buttons' text, greyed text and the list's text.
// (Wine cannot turn the scheme on: the window is told its colours.)
TEST_F(WindowTest, InHighContrastThePicturesTakeTheSchemesColours) {
  OpenWindowOn(FourAccountsPrefs());
  const auto toolBar = [this] {
    return reinterpret_cast<HIMAGELIST>(SendMessageW(ToolBar(), TB_GETIMAGELIST, 0, 0));
  };
  const auto disabled = [this] {
    return reinterpret_cast<HIMAGELIST>(SendMessageW(ToolBar(), TB_GETDISABLEDIMAGELIST, 0, 0));
  };
  const auto marks = [this] { return ListView_GetImageList(List(), LVSIL_SMALL); };
  const std::set<COLORREF> designed = OpaqueColours(toolBar(), 0);
  ASSERT_EQ(designed, std::set<COLORREF>{RGB(0, 0, 0)});

  // The black scheme: white text, green greyed text, yellow list text.
  window_.FollowSystemColours(
      win32::MainWindow::ContrastColours{RGB(255, 255, 255), RGB(0, 255, 0), RGB(255, 255, 0)});
  for (int picture = 0; picture < 8; ++picture) {
    SCOPED_TRACE(picture);
    EXPECT_EQ(OpaqueColours(toolBar(), picture), std::set<COLORREF>{RGB(255, 255, 255)});
  }
  // The faded twins have no opaque pixel: the colour of those seen at all.
  EXPECT_EQ(OpaqueColours(disabled(), 0, 0x40), std::set<COLORREF>{RGB(0, 255, 0)});
  for (int mark = 0; mark < 3; ++mark) {
    SCOPED_TRACE(mark);
    EXPECT_EQ(OpaqueColours(marks(), mark), std::set<COLORREF>{RGB(255, 255, 0)});
  }

  window_.FollowSystemColours(std::nullopt);
  EXPECT_EQ(OpaqueColours(toolBar(), 0), designed);
}

// The main window keeps room for its tool bar and a few rows.
TEST_F(WindowTest, TheWindowHasAMinimumSize) {
  OpenWindowOn(FourAccountsPrefs());
  MINMAXINFO limits{};
  SendMessageW(Window(), WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&limits));
  EXPECT_EQ(limits.ptMinTrackSize.x, layout::kMinimumWidth);
  EXPECT_EQ(limits.ptMinTrackSize.y, layout::kMinimumHeight);
}

TEST_F(WindowTest, ClosingWithAnUnsavedOrderAsksFirst) {
  const struct {
    const char* name;
    win32::UnsavedAnswer answer;
    bool closed;
    bool saved;
  } cases[] = {
      {"Cancel", win32::UnsavedAnswer::kCancel, false, false},
      {"Discard", win32::UnsavedAnswer::kDiscard, true, false},
      {"Save", win32::UnsavedAnswer::kSave, true, true},
  };
  for (const auto& c : cases) {
    RegistrySandbox registry;
    TempFolder folder;
    ScriptedDialogs dialogs;
    win32::MainWindow window(GetModuleHandleW(nullptr), dialogs, clock_);
    ASSERT_TRUE(window.Create());
    const std::string prefs = folder.File("prefs.js");
    WriteBytes(prefs, FourAccountsPrefs());
    ASSERT_TRUE(window.OpenPreferences(prefs));
    ListView_SetItemState(GetDlgItem(window.Handle(), IDC_ACCOUNTS), 1, LVIS_SELECTED,
                          LVIS_SELECTED);
    SendMessageW(window.Handle(), WM_COMMAND, IDM_MOVE_UP, 0);
    dialogs.unsavedAnswers.push_back(c.answer);
    HWND handle = window.Handle();
    SendMessageW(handle, WM_CLOSE, 0, 0);
    Pump();
    ASSERT_EQ(dialogs.questions.size(), 1U) << c.name;
    EXPECT_EQ(dialogs.questions[0].text, kUnsavedOrderQuestion);
    EXPECT_EQ(IsWindow(handle) == FALSE, c.closed) << c.name;
    EXPECT_EQ(ReadBytes(prefs) != FourAccountsPrefs(), c.saved) << c.name;
  }
}

// Logging off asks as closing does; only the answer that keeps the order
// unsaved and the window open holds the session.
TEST_F(WindowTest, LoggingOffAsksAboutTheUnsavedOrder) {
  const struct {
    win32::UnsavedAnswer answer;
    LRESULT mayEnd;
    bool saved;
  } cases[] = {
      {win32::UnsavedAnswer::kCancel, FALSE, false},
      {win32::UnsavedAnswer::kDiscard, TRUE, false},
      {win32::UnsavedAnswer::kSave, TRUE, true},
  };
  for (const auto& c : cases) {
    OpenWindowOn(FourAccountsPrefs());
    EXPECT_EQ(SendMessageW(Window(), WM_QUERYENDSESSION, 0, ENDSESSION_LOGOFF), TRUE);
    ClickRow(1);
    Press(VK_UP, kAlt);
    dialogs_.questions.clear();
    dialogs_.unsavedAnswers.push_back(c.answer);
    EXPECT_EQ(SendMessageW(Window(), WM_QUERYENDSESSION, 0, ENDSESSION_LOGOFF), c.mayEnd);
    ASSERT_EQ(dialogs_.questions.size(), 1U);
    EXPECT_EQ(dialogs_.questions[0].text, kUnsavedOrderQuestion);
    EXPECT_EQ(ReadBytes(PrefsPath()) != FourAccountsPrefs(), c.saved);
    EXPECT_TRUE(IsWindow(Window()));  // the system ends the program, or not
  }
}

TEST_F(WindowTest, ClosingWithoutChangesAsksNothing) {
  OpenWindowOn(FourAccountsPrefs());
  ClickRow(1);
  Press(VK_UP, kAlt);
  Press('Z', kCtrl);  // back to the saved order
  HWND handle = Window();
  Press('Q', kCtrl);
  EXPECT_TRUE(dialogs_.questions.empty());
  EXPECT_FALSE(IsWindow(handle));
}

TEST_F(WindowTest, OpenAsksFirstThenLoadsAndRemembersTheOtherFile) {
  OpenWindowOn(FourAccountsPrefs());
  ClickRow(1);
  Press(VK_UP, kAlt);
  const std::string other = folder_.File("other.js");
  WriteBytes(other,
             "user_pref(\"mail.account.account7.server\", \"server7\");\r\n"
             "user_pref(\"mail.server.server7.name\", \"Seven\");\r\n");
  // The order is still unsaved at the second Open: asked again.
  dialogs_.unsavedAnswers = {win32::UnsavedAnswer::kDiscard, win32::UnsavedAnswer::kDiscard};
  dialogs_.fileAnswers = {folder_.File("missing.js"), other};
  Press('O', kCtrl);
  ASSERT_EQ(dialogs_.errors.size(), 1U);
  EXPECT_EQ(dialogs_.errors[0].text, kNoValidFileOnOpenText);
  EXPECT_EQ(Numbers(), (Rows{"4", "2", "1", "3"}));  // refused: the window keeps its file

  Press('O', kCtrl);
  EXPECT_EQ(Numbers(), Rows{"7"});
  EXPECT_EQ(window_.PrefsFileName(), other);
  EXPECT_EQ(registry_.LastFile(), other);
  EXPECT_EQ(dialogs_.questions.size(), 2U);
  EXPECT_EQ(ReadBytes(PrefsPath()), FourAccountsPrefs());  // discarded
}

TEST_F(WindowTest, TypingJumpsToTheServerNameAndAboutNamesTheVersion) {
  OpenWindowOn(FourAccountsPrefs());
  PostMessageW(List(), WM_CHAR, 'd', 1);
  Pump();
  EXPECT_EQ(SelectedRow(), 2);  // delta@example.org
  Command(IDM_ABOUT);
  ASSERT_EQ(dialogs_.informations.size(), 1U);
  EXPECT_EQ(dialogs_.informations[0].caption, kAboutCaption);
  EXPECT_NE(dialogs_.informations[0].text.find(QUENMARCH_VERSION), std::string::npos);
}

// What would stop the Save leads the status bar as the file opens.
// "point here for details" leads to them: a tool tip over the status bar, and
// Help > Status Details... with the same text.
TEST_F(WindowTest, TheStatusLinesDetailsAreInItsToolTipAndInTheHelpMenu) {
  std::string prefs = FourAccountsPrefs();
  const std::string order = "account2,account4,account1,account3";
  prefs.replace(prefs.find(order), order.size(), order + ",account9");
  for (const char* server : {"1", "2", "3", "4"}) {
    prefs += std::string("user_pref(\"mail.server.server") + server + ".type\", \"imap\");\r\n";
  }
  OpenWindowOn(prefs);
  ASSERT_NE(StatusText().find("point here for details"), std::string::npos) << StatusText();
  const std::string details =
      "The account order names \"account9\", which has no mail.account.account9.server line; "
      "Thunderbird skips it.";
  // The tip of the status bar, from whichever tool tip control holds it.
  struct Search {
    HWND window;
    HWND status;
    std::wstring text;
  } search{Window(), StatusBar(), {}};
  EnumThreadWindows(
      GetCurrentThreadId(),
      [](HWND candidate, LPARAM found) -> BOOL {
        auto& into = *reinterpret_cast<Search*>(found);
        wchar_t name[64] = {};
        GetClassNameW(candidate, name, 64);
        if (std::wstring(name) != TOOLTIPS_CLASSW) return TRUE;
        wchar_t text[1024] = {};
        TTTOOLINFOW tool{};
        tool.cbSize = sizeof(tool);
        tool.hwnd = into.window;
        tool.uId = reinterpret_cast<UINT_PTR>(into.status);
        tool.lpszText = text;
        if (SendMessageW(candidate, TTM_GETTOOLINFOW, 0, reinterpret_cast<LPARAM>(&tool)) == 0) {
          return TRUE;
        }
        tool.lpszText = text;
        SendMessageW(candidate, TTM_GETTEXTW, 1024, reinterpret_cast<LPARAM>(&tool));
        into.text = text;
        return FALSE;
      },
      reinterpret_cast<LPARAM>(&search));
  EXPECT_EQ(win32::Narrow(search.text), details);

  HMENU help = GetSubMenu(GetMenu(Window()), 2);
  SendMessageW(Window(), WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(help), 2);
  EXPECT_EQ(GetMenuState(help, IDM_STATUS_DETAILS, MF_BYCOMMAND) & MF_GRAYED, 0U);
  Command(IDM_STATUS_DETAILS);
  ASSERT_EQ(dialogs_.informations.size(), 1U);
  EXPECT_EQ(dialogs_.informations[0].text, details);

  ClickRow(2);
  Press(VK_HOME, kAlt);  // the report no longer holds
  SendMessageW(Window(), WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(help), 2);
  EXPECT_EQ(GetMenuState(help, IDM_STATUS_DETAILS, MF_BYCOMMAND) & MF_GRAYED, MF_GRAYED);
}

TEST_F(WindowTest, TheStatusBarSaysWhatWouldStopTheSave) {
  WriteBytes(folder_.File("user.js"),
             "user_pref(\"mail.accountmanager.accounts\", \"account1\");\n");
  OpenWindowOn(FourAccountsPrefs());
  EXPECT_EQ(StatusText().rfind(UserJsOverridesText(folder_.File("user.js")), 0), 0U)
      << StatusText();
  ASSERT_TRUE(DeleteFileW(win32::Widen(folder_.File("user.js")).c_str()));
  OpenWindowOn(FourAccountsPrefs());
  EXPECT_EQ(StatusText().find("user.js"), std::string::npos);
}

// A disabled Save takes no key either: no backup of an unchanged file.
TEST_F(WindowTest, NothingArrangedNothingWritten) {
  std::string prefs = FourAccountsPrefs();
  for (const char* server : {"server1", "server2", "server3", "server4"}) {
    prefs += std::string("user_pref(\"mail.server.") + server + ".type\", \"imap\");\r\n";
  }
  OpenWindowOn(prefs);
  EXPECT_FALSE(ButtonEnabled(IDM_SAVE));
  Press('S', kCtrl);
  Press('S', kAlt);
  EXPECT_EQ(ReadBytes(PrefsPath()), prefs);
  EXPECT_EQ(GetFileAttributesW(win32::Widen(BackupPath()).c_str()), INVALID_FILE_ATTRIBUTES);
  EXPECT_TRUE(dialogs_.errors.empty());
}

TEST_F(WindowTest, AFileNamedInAnyScriptOpensAndSaves) {
  // "Иван €" in UTF-8: outside every Western ANSI code page.
  const std::string folder = folder_.File("\xD0\x98\xD0\xB2\xD0\xB0\xD0\xBD \xE2\x82\xAC");
  ASSERT_TRUE(CreateDirectoryW(win32::Widen(folder).c_str(), nullptr));
  const std::string prefs = folder + "\\prefs.js";
  WriteBytes(prefs, FourAccountsPrefs());
  ASSERT_TRUE(window_.OpenPreferences(prefs));
  EXPECT_EQ(Numbers(), kStored);
  ShowWindow(Window(), SW_SHOWNORMAL);
  Pump();
  ClickRow(3);
  Press(VK_HOME, kAlt);
  Press('S', kCtrl);
  EXPECT_TRUE(dialogs_.errors.empty()) << dialogs_.errors[0].text;
  EXPECT_EQ(ReadBytes(prefs + ".2024-03-05_14-07-09.backup"), FourAccountsPrefs());
  EXPECT_EQ(StatusText(), SavedStatusText(prefs, prefs + ".2024-03-05_14-07-09.backup"));
}

TEST_F(WindowTest, TabReachesTheToolBarWhoseButtonsTheKeysPress) {
  OpenWindowOn(FourAccountsPrefs());
  ClickRow(2);
  SetFocus(List());
  Press(VK_TAB, kNoModifier);
  ASSERT_EQ(GetFocus(), ToolBar());
  // Save, then Move Up: the third account one row up.
  for (const WPARAM key : {WPARAM{VK_RIGHT}, WPARAM{VK_RETURN}}) {
    PostMessageW(ToolBar(), WM_KEYDOWN, key, 1);
    PostMessageW(ToolBar(), WM_KEYUP, key, static_cast<LPARAM>(0xC0000001u));
    Pump();
  }
  EXPECT_EQ(Numbers(), (Rows{"2", "1", "4", "3"}));
  PostMessageW(ToolBar(), WM_KEYDOWN, VK_TAB, 1);
  Pump();
  EXPECT_EQ(GetFocus(), List());
}

TEST_F(WindowTest, TheContextMenuOfARowRunsTheMoves) {
  OpenWindowOn(FourAccountsPrefs());
  ClickRow(2);
  // Queued first, read by the menu's own loop once it is open: three steps down
  // reach its third item, Move to Top, and Return runs it.
  for (const WPARAM key : {WPARAM{VK_DOWN}, WPARAM{VK_DOWN}, WPARAM{VK_DOWN}, WPARAM{VK_RETURN}}) {
    PostMessageW(Window(), WM_KEYDOWN, key, 1);
    PostMessageW(Window(), WM_KEYUP, key, static_cast<LPARAM>(0xC0000001u));
  }
  // From the keyboard (the menu key): at the selected row.
  SendMessageW(Window(), WM_CONTEXTMENU, reinterpret_cast<WPARAM>(List()), MAKELPARAM(-1, -1));
  Pump();
  EXPECT_EQ(Numbers(), (Rows{"1", "2", "4", "3"}));
  EXPECT_EQ(SelectedRow(), 0);
}

TEST_F(WindowTest, ANewDisplayScaleScalesTheColumns) {
  OpenWindowOn(FourAccountsPrefs());
  RECT outer{};
  GetWindowRect(Window(), &outer);
  RECT suggested{outer.left, outer.top, outer.left + 900, outer.top + 630};
  SendMessageW(Window(), WM_DPICHANGED, MAKEWPARAM(144, 144), reinterpret_cast<LPARAM>(&suggested));
  Pump();
  EXPECT_EQ(ListView_GetColumnWidth(List(), 0), 69);
  EXPECT_EQ(ListView_GetColumnWidth(List(), 2), 225);
  EXPECT_EQ(ListView_GetColumnWidth(List(), 3), 375);
  RECT inside{};
  GetClientRect(List(), &inside);
  EXPECT_EQ(ListView_GetColumnWidth(List(), 1), inside.right - 669);
}

}  // namespace
}  // namespace quenmarch::test
