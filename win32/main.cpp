// The native Windows program: starts the units, runs the window, finishes the
// units.

#include <windows.h>
// The other Win32 headers need windows.h before them.
#include <commctrl.h>
#include <objbase.h>

#include <exception>
#include <string>

#include "app/unit_lifetime.h"
#include "save/clock.h"
#include "translation/system_language.h"
#include "win32/dialogs.h"
#include "win32/main_window.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE /*previous*/, LPSTR /*commandLine*/,
                   int showCommand) {
  try {
    // Destroyed last, so the units finish after the window.
    const quenmarch::UnitLifetime units;

    // The user's UI language before the first text is made; the system's own
    // dialogs and buttons speak it already.
    quenmarch::UseSystemLanguage();

    // The screen readers' annotations of the list are COM objects.
    const struct Com {
      bool started = SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED));
      Com() = default;
      Com(const Com&) = delete;
      Com& operator=(const Com&) = delete;
      ~Com() {
        if (started) CoUninitialize();
      }
    } com;

    INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_LISTVIEW_CLASSES | ICC_BAR_CLASSES};
    InitCommonControlsEx(&controls);

    quenmarch::win32::SystemDialogs dialogs;
    const quenmarch::SystemClock clock;
    quenmarch::win32::MainWindow formMain(instance, dialogs, clock);
    if (!formMain.Create()) return 1;

    // The first-show step runs before the window is drawn; when it ends start-up
    // (dialog cancelled, name refused) the window is never shown.
    if (!formMain.FormShow()) return 0;
    ShowWindow(formMain.Handle(), formMain.ShowCommand(showCommand));
    UpdateWindow(formMain.Handle());

    MSG message{};
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
      if (formMain.TranslateKeys(message)) continue;
      TranslateMessage(&message);
      DispatchMessageW(&message);
    }
    return static_cast<int>(message.wParam);
  } catch (const std::exception& error) {
    OutputDebugStringA((std::string("quenmarch: ") + error.what()).c_str());
    return 1;
  }
}
