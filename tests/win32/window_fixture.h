#pragma once

#include <gtest/gtest.h>
#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/support/frozen_clock.h"
#include "tests/support/temp_folder.h"
#include "tests/win32/registry_sandbox.h"
#include "tests/win32/scripted_dialogs.h"
#include "win32/main_window.h"

namespace quenmarch::test {

// The fixture's profile: accounts 1 to 4, stored in the order 2, 4, 1, 3.
std::string FourAccountsPrefs();

enum Modifier : unsigned { kNoModifier = 0, kCtrl = 1, kShift = 2, kAlt = 4 };

// The real main window in a registry sandbox, over files in a temporary
// folder, its dialogs answered from a script and its clock frozen.
class WindowTest : public ::testing::Test {
 protected:
  static constexpr LocalDateTime kSaveTime{2024, 3, 5, 14, 7, 9};

  WindowTest();
  ~WindowTest() override;

  // Writes the bytes as prefs.js, opens it in the window and shows the window.
  void OpenWindowOn(const std::string& prefsBytes);
  std::string PrefsPath() const { return folder_.File("prefs.js"); }
  // The title with prefs.js open: its folder's name, and "*" while modified.
  std::string TitleOnPrefs(bool modified = false) const;
  std::string BackupPath() const { return folder_.File("prefs.js.2024-03-05_14-07-09.backup"); }

  HWND Window() const { return window_.Handle(); }
  HWND List() const;
  HWND ToolBar() const;
  HWND StatusBar() const;

  // The list view's texts of one column, read back from the control, in row order.
  std::vector<std::string> Column(int column) const;
  std::vector<std::string> Numbers() const { return Column(0); }
  int SelectedRow() const;
  void ClickRow(int row);
  std::string Title() const;
  std::string StatusText() const;
  bool ButtonEnabled(int command) const;
  // A pixel of the list's inside as the list draws itself now, into a bitmap.
  COLORREF ListPixel(int x, int y) const;
  // The mouse moved, button held, to a point of the window's client area: the
  // cursor is put there before the move is posted, so that a move the system
  // sends of its own to the window holding the capture (Wine does when windows
  // come and go under the cursor) names the same point.
  static void MoveMouse(HWND window, POINT clientPoint);

  // A key press as the message loop gets it: key down and up posted to the
  // list, with the modifiers held in the thread's key state, then dispatched
  // through the window's keys as the program's loop does.
  void Press(UINT virtualKey, unsigned modifiers);
  // The key held down for `downs` key-downs (the first, then auto-repeats), then
  // released.
  void Hold(UINT virtualKey, unsigned modifiers, int downs);
  // The same key press posted to another window (a dialog's list).
  void PressIn(HWND target, UINT virtualKey, unsigned modifiers);
  void Command(int id);
  // Handles every queued message as the program's loop does, a dialog's keys
  // first while `dialogKeys_` is set.
  void Pump();
  std::function<bool(MSG&)> dialogKeys_;

  // Posts the key-downs and the key-up with the modifiers held, and pumps.
  void PostKeys(HWND target, UINT virtualKey, unsigned modifiers, int downs);

  RegistrySandbox registry_;
  TempFolder folder_;
  ScriptedDialogs dialogs_;
  FrozenClock clock_{kSaveTime};
  win32::MainWindow window_;
};

}  // namespace quenmarch::test
