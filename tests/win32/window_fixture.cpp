/*
 * Drives the real main window on the test's own thread. Input helpers post or send messages to the
 * window or its controls, and most then call Pump, which empties the thread's queue; the reading
 * helpers ask the controls themselves what they now show. MoveMouse only posts, so its caller must
 * pump before looking at the result.
 */
#include "tests/win32/window_fixture.h"

#include <commctrl.h>

#include <array>

#include "document/window_texts.h"
#include "save/file_paths.h"
#include "win32/resource_ids.h"
#include "win32/wide_text.h"

namespace quenmarch::test {

std::string FourAccountsPrefs() {
  return "// Mozilla User Preferences\r\n"
         "user_pref(\"mail.account.account1.server\", \"server1\");\r\n"
         "user_pref(\"mail.account.account2.server\", \"server2\");\r\n"
         "user_pref(\"mail.account.account3.server\", \"server3\");\r\n"
         "user_pref(\"mail.account.account4.server\", \"server4\");\r\n"
         "user_pref(\"mail.accountmanager.accounts\", \"account2,account4,account1,account3\");\r\n"
         "user_pref(\"mail.server.server1.name\", \"delta@example.org\");\r\n"
         "user_pref(\"mail.server.server1.hostname\", \"imap.example.org\");\r\n"
         "user_pref(\"mail.server.server2.name\", \"Bravo\");\r\n"
         "user_pref(\"mail.server.server3.name\", \"alpha\");\r\n"
         "user_pref(\"mail.server.server4.name\", \"Charlie\");\r\n";
}

WindowTest::WindowTest() : window_(GetModuleHandleW(nullptr), dialogs_, clock_) {
  // GoogleTest's ASSERT macros can't be used in a constructor, so a failure is thrown.
  if (!window_.Create()) throw std::runtime_error("cannot create the main window");
}

WindowTest::~WindowTest() {
  Pump();  // nothing left queued for the next test's window
}

void WindowTest::OpenWindowOn(const std::string& prefsBytes) {
  WriteBytes(PrefsPath(), prefsBytes);
  // A failing ASSERT leaves only this helper; the calling test runs on.
  ASSERT_TRUE(window_.OpenPreferences(PrefsPath()));
  ShowWindow(Window(), SW_SHOWNORMAL);
  SetFocus(List());
  Pump();
}

std::string WindowTest::TitleOnPrefs(bool modified) const {
  return WindowTitleText(NameInFolder(FolderOf(PrefsPath()))) + (modified ? "*" : "");
}

HWND WindowTest::List() const { return GetDlgItem(Window(), IDC_ACCOUNTS); }
HWND WindowTest::ToolBar() const { return GetDlgItem(Window(), IDC_TOOLBAR); }
HWND WindowTest::StatusBar() const { return GetDlgItem(Window(), IDC_STATUS); }

std::vector<std::string> WindowTest::Column(int column) const {
  std::vector<std::string> texts;
  const int count = ListView_GetItemCount(List());
  for (int row = 0; row < count; ++row) {
    std::array<wchar_t, 512> buffer{};
    ListView_GetItemText(List(), row, column, buffer.data(), static_cast<int>(buffer.size()));
    texts.push_back(win32::Narrow(buffer.data()));
  }
  return texts;
}

// Gives -1 when no row is selected.
int WindowTest::SelectedRow() const { return ListView_GetNextItem(List(), -1, LVNI_SELECTED); }

void WindowTest::ClickRow(int row) {
  RECT bounds{};
  ListView_GetItemRect(List(), row, &bounds, LVIR_LABEL);
  // Two pixels inside the label, at mid-height. The rectangle is in client coordinates, so the row
  // must be scrolled into view.
  const LPARAM point = MAKELPARAM(bounds.left + 2, (bounds.top + bounds.bottom) / 2);
  // Both messages are queued before pumping: on a button-down the list view waits in a loop of its
  // own for the release or a drag.
  PostMessageW(List(), WM_LBUTTONDOWN, MK_LBUTTON, point);
  PostMessageW(List(), WM_LBUTTONUP, 0, point);
  Pump();
}

std::string WindowTest::Title() const {
  std::array<wchar_t, 256> buffer{};
  GetWindowTextW(Window(), buffer.data(), static_cast<int>(buffer.size()));
  return win32::Narrow(buffer.data());
}

std::string WindowTest::StatusText() const {
  std::array<wchar_t, 1024> buffer{};
  // SB_GETTEXTW takes no buffer size, so the buffer must be large enough for any text the bar
  // shows.
  SendMessageW(StatusBar(), SB_GETTEXTW, 0, reinterpret_cast<LPARAM>(buffer.data()));
  return win32::Narrow(buffer.data());
}

bool WindowTest::ButtonEnabled(int command) const {
  return SendMessageW(ToolBar(), TB_ISBUTTONENABLED, static_cast<WPARAM>(command), 0) != 0;
}

void WindowTest::MoveMouse(HWND window, POINT clientPoint) {
  POINT screen = clientPoint;
  MapWindowPoints(window, nullptr, &screen, 1);
  SetCursorPos(screen.x, screen.y);
  PostMessageW(window, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(clientPoint.x, clientPoint.y));
}

COLORREF WindowTest::ListPixel(int x, int y) const {
  RECT inside{};
  GetClientRect(List(), &inside);
  HDC screen = GetDC(nullptr);
  HDC dc = CreateCompatibleDC(screen);
  // Made from the screen's DC: a new memory DC holds a monochrome bitmap, and one compatible with
  // it would lose the colours.
  HBITMAP bitmap = CreateCompatibleBitmap(screen, inside.right, inside.bottom);
  ReleaseDC(nullptr, screen);
  HGDIOBJ before = SelectObject(dc, bitmap);
  SendMessageW(List(), WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc), PRF_CLIENT | PRF_ERASEBKGND);
  const COLORREF pixel = GetPixel(dc, x, y);
  // A bitmap can't be deleted while it is selected into a DC.
  SelectObject(dc, before);
  DeleteObject(bitmap);
  DeleteDC(dc);
  return pixel;
}

void WindowTest::Press(UINT virtualKey, unsigned modifiers) { Hold(virtualKey, modifiers, 1); }

void WindowTest::Hold(UINT virtualKey, unsigned modifiers, int downs) {
  PostKeys(List(), virtualKey, modifiers, downs);
}

void WindowTest::PressIn(HWND target, UINT virtualKey, unsigned modifiers) {
  PostKeys(target, virtualKey, modifiers, 1);
}

void WindowTest::PostKeys(HWND target, UINT virtualKey, unsigned modifiers, int downs) {
  std::array<BYTE, 256> keys{};
  const auto hold = [&keys](int key, bool down) {
    // The high bit, 0x80, marks a key as down. Both the general and the left-hand code are set, as
    // for a real left key.
    keys[static_cast<std::size_t>(key)] = down ? 0x80 : 0;
  };
  hold(VK_CONTROL, (modifiers & kCtrl) != 0);
  hold(VK_LCONTROL, (modifiers & kCtrl) != 0);
  hold(VK_SHIFT, (modifiers & kShift) != 0);
  hold(VK_LSHIFT, (modifiers & kShift) != 0);
  hold(VK_MENU, (modifiers & kAlt) != 0);
  hold(VK_LMENU, (modifiers & kAlt) != 0);
  SetKeyboardState(keys.data());

  // With Alt held a key is a "system" key, its context bit set.
  const bool alt = (modifiers & kAlt) != 0;
  const UINT scanCode = MapVirtualKeyW(virtualKey, MAPVK_VK_TO_VSC);
  // Bits 0-15 hold the repeat count, 16-23 the scan code. With scan code 0x48 for Up this gives
  // 0x00480001, then 0x01480001 as an extended key and 0x21480001 with Alt.
  LPARAM down = 1 | static_cast<LPARAM>(scanCode << 16);
  if (virtualKey >= VK_PRIOR && virtualKey <= VK_DOWN) down |= 1 << 24;  // extended keys
  if (alt) down |= 1 << 29;
  // A held key repeats its key-down with the previous-state bit (30) set, then
  // lets go once.
  for (int i = 0; i < downs; ++i) {
    const LPARAM repeat = i == 0 ? 0 : static_cast<LPARAM>(1) << 30;
    PostMessageW(target, alt ? WM_SYSKEYDOWN : WM_KEYDOWN, virtualKey, down | repeat);
  }
  // Bits 30 and 31 say that the key was down and is now being released.
  PostMessageW(target, alt ? WM_SYSKEYUP : WM_KEYUP, virtualKey,
               down | static_cast<LPARAM>(0xC0000000u));
  // Pumped while the modifiers are still set, since accelerators read the key state when a message
  // is handled, not when it is posted.
  Pump();

  // Cleared so that later clicks and keys don't see the modifiers still held.
  keys.fill(0);
  SetKeyboardState(keys.data());
}

void WindowTest::Command(int id) {
  SendMessageW(Window(), WM_COMMAND, MAKEWPARAM(id, 0), 0);
  Pump();
}

void WindowTest::Pump() {
  MSG message{};
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    // Dropped, so that a closed window doesn't end the loop with messages still queued.
    if (message.message == WM_QUIT) continue;
    if (dialogKeys_ && dialogKeys_(message)) continue;
    // The handle is null once the window has closed. A message taken as a key command goes no
    // further.
    if (window_.Handle() != nullptr && window_.TranslateKeys(message)) continue;
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
}

}  // namespace quenmarch::test
