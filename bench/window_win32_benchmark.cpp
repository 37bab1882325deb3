// The Win32 window on long lists, under Wine or on Windows: one move at the
// middle of 100,000 rows (key press to redrawn list) must stay inside a frame
// (16 ms), and opening a file of 100,000 accounts (load and fill). Google
// Benchmark is not built for Windows here, so the loop and its figures are
// this program's own: each run timed alone, the median with the spread.
//   window_win32_benchmark [ACCOUNTS [RUNS]]

#include <windows.h>
// The other Win32 headers need windows.h before them.
#include <commctrl.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "profile_generator.h"
#include "save/clock.h"
#include "win32/dialogs.h"
#include "win32/main_window.h"
#include "win32/resource_ids.h"

namespace quenmarch {
namespace {

// No dialog comes up while a benchmark runs; each would be answered "no".
class NoDialogs final : public win32::Dialogs {
 public:
  std::optional<std::string> AskPreferencesFile(HWND, const std::string&) override { return {}; }
  void ShowError(HWND, const std::string&, const std::string& text) override {
    std::fprintf(stderr, "error: %s\n", text.c_str());
  }
  bool AskToSave(HWND, const std::string&, const std::string&) override { return false; }
  bool AskToConfirm(HWND, const std::string&, const std::string&, const std::string&) override {
    return false;
  }
  win32::UnsavedAnswer AskUnsaved(HWND, const std::string&, const std::string&) override {
    return win32::UnsavedAnswer::kDiscard;
  }
  void ShowInformation(HWND, const std::string&, const std::string&) override {}
  std::optional<std::string> ChooseBackup(HWND, const std::vector<BackupDescription>&) override {
    return {};
  }
};

// Handles every queued message as the program's loop does.
void Pump(win32::MainWindow& window) {
  MSG message{};
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    if (message.message == WM_QUIT) continue;
    MSG translated = message;
    if (window.TranslateKeys(translated)) continue;
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
}

// Alt held with an arrow key, as the keyboard posts it to the list.
void PressAltArrow(HWND list, UINT key, win32::MainWindow& window) {
  std::array<BYTE, 256> keys{};
  keys[VK_MENU] = keys[VK_LMENU] = 0x80;
  SetKeyboardState(keys.data());
  const UINT scanCode = MapVirtualKeyW(key, MAPVK_VK_TO_VSC);
  const LPARAM down = 1 | static_cast<LPARAM>(scanCode << 16) | (1 << 24) | (1 << 29);
  PostMessageW(list, WM_SYSKEYDOWN, key, down);
  PostMessageW(list, WM_SYSKEYUP, key, down | static_cast<LPARAM>(0xC0000000U));
  Pump(window);
  keys.fill(0);
  SetKeyboardState(keys.data());
}

using Milliseconds = std::chrono::duration<double, std::milli>;

template <typename Work>
void Report(const char* name, int accounts, int runs, const Work& work) {
  std::vector<double> times;
  for (int run = 0; run < runs; ++run) {
    const auto start = std::chrono::steady_clock::now();
    work(run);
    times.push_back(Milliseconds(std::chrono::steady_clock::now() - start).count());
  }
  std::sort(times.begin(), times.end());
  std::printf("%s/%d  median %.2f ms  min %.2f  max %.2f  (%d runs)\n", name, accounts,
              times[times.size() / 2], times.front(), times.back(), runs);
}

int Run(int accounts, int runs) {
  const std::filesystem::path path =
      std::filesystem::temp_directory_path() /
      (L"quenmarch-win32-bench-" + std::to_wstring(accounts) + L".js");
  std::ofstream(path, std::ios::binary) << GenerateProfile(accounts);
  const auto fileName = path.u8string();
  const std::string prefsFile(fileName.begin(), fileName.end());

  INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_LISTVIEW_CLASSES | ICC_BAR_CLASSES};
  InitCommonControlsEx(&controls);
  NoDialogs dialogs;
  SystemClock clock;
  win32::MainWindow window(GetModuleHandleW(nullptr), dialogs, clock);
  if (!window.Create()) {
    std::fprintf(stderr, "cannot create the main window (%lu)\n", GetLastError());
    return 1;
  }
  ShowWindow(window.Handle(), SW_SHOWNORMAL);
  HWND list = GetDlgItem(window.Handle(), IDC_ACCOUNTS);

  Report("Win32WindowOpen", accounts, std::max(3, runs / 10), [&](int) {
    window.OpenPreferences(prefsFile);
    UpdateWindow(list);
    Pump(window);
  });

  SetFocus(list);
  const int middle = accounts / 2;
  ListView_SetItemState(list, middle, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
  ListView_EnsureVisible(list, middle, FALSE);
  Pump(window);
  Report("Win32WindowMoveAtTheMiddle", accounts, runs, [&](int run) {
    PressAltArrow(list, run % 2 == 0 ? VK_DOWN : VK_UP, window);
    UpdateWindow(list);  // the list's drawing, as on screen
  });

  DestroyWindow(window.Handle());
  Pump(window);
  std::filesystem::remove(path);
  return 0;
}

}  // namespace
}  // namespace quenmarch

int main(int argc, char** argv) {
  const int accounts = argc > 1 ? std::max(2, std::atoi(argv[1])) : 100000;
  const int runs = argc > 2 ? std::max(1, std::atoi(argv[2])) : 50;
  try {
    return quenmarch::Run(accounts, runs);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "window_win32_benchmark: %s\n", error.what());
    return 1;
  }
}
