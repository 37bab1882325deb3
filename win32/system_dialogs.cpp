/*
 * Shows the standard Windows dialogs: the file chooser, message boxes and questions with named
 * buttons. The three questions share AskWithButtons, which returns the id of the pressed button,
 * and each turns that id into its own answer. Cancel, Esc and a task dialog that fails to show all
 * come back as IDCANCEL, so the answer is then false or kCancel.
 */
#include <windows.h>
// The other Win32 headers need windows.h before them.
#include <commctrl.h>
#include <commdlg.h>

#include <vector>

#include "document/window_texts.h"
#include "win32/dialogs.h"
#include "win32/wide_text.h"

namespace quenmarch::win32 {
namespace {

// Long enough for any path the system can open (the \\?\ limit).
constexpr std::size_t kFileNameCapacity = 32768;

// These ids must differ from the system's own, such as IDCANCEL, which is 2, because both kinds
// come back through the same result.
constexpr int kSaveButton = 100;
constexpr int kDiscardButton = 101;

// A task dialog with our own buttons and Cancel, which Esc also answers.
int AskWithButtons(HWND owner, const std::string& caption, const std::string& text,
                   const std::vector<TASKDIALOG_BUTTON>& buttons, int defaultButton) {
  // The config holds bare pointers, so these strings must live until the dialog closes.
  const std::wstring wideCaption = Widen(caption);
  const std::wstring wideText = Widen(text);
  TASKDIALOGCONFIG config{};
  config.cbSize = sizeof(config);
  config.hwndParent = owner;
  config.dwFlags = TDF_ALLOW_DIALOG_CANCELLATION | TDF_POSITION_RELATIVE_TO_WINDOW;
  config.dwCommonButtons = TDCBF_CANCEL_BUTTON;
  config.pszWindowTitle = wideCaption.c_str();
  config.pszMainIcon = TD_WARNING_ICON;
  config.pszContent = wideText.c_str();
  config.cButtons = static_cast<UINT>(buttons.size());
  config.pButtons = buttons.data();
  config.nDefaultButton = defaultButton;
  int pressed = IDCANCEL;
  if (FAILED(TaskDialogIndirect(&config, &pressed, nullptr, nullptr))) return IDCANCEL;
  return pressed;
}

}  // namespace

std::optional<std::string> SystemDialogs::AskPreferencesFile(HWND owner,
                                                             const std::string& proposed) {
  std::wstring fileName = Widen(proposed);
  // The dialog writes the chosen path over the proposed one in this buffer, so it gets its full
  // size first. The added NULs also end the proposed name.
  fileName.resize(kFileNameCapacity, L'\0');
  // Pairs of label and pattern, each ended by a NUL, the list by a second one.
  std::wstring filter = L"prefs.js";
  // Each NUL is added as a character, since appending a literal stops at its first NUL. The last
  // one below and the one c_str() supplies make the double end.
  filter += L'\0';
  filter += L"prefs.js";
  filter += L'\0';
  filter += Widen(Tr(kAllFilesFilter));
  filter += L'\0';
  filter += L"*.*";
  filter += L'\0';
  const std::wstring title = Widen(Tr(kOpenDialogTitle));
  OPENFILENAMEW dialog{};
  dialog.lStructSize = sizeof(dialog);
  dialog.hwndOwner = owner;
  dialog.lpstrFilter = filter.c_str();
  dialog.nFilterIndex = 1;
  dialog.lpstrFile = fileName.data();
  dialog.nMaxFile = static_cast<DWORD>(fileName.size());
  dialog.lpstrTitle = title.c_str();
  dialog.lpstrDefExt = L"js";
  // Any name may be accepted: the start-up checks it. The dialog opens in the
  // proposed name's folder; the program's working folder is left alone.
  dialog.Flags = OFN_EXPLORER | OFN_HIDEREADONLY | OFN_ENABLESIZING | OFN_NOCHANGEDIR;
  // Zero means cancelled or failed; the caller cannot tell which.
  if (!GetOpenFileNameW(&dialog)) return std::nullopt;
  // Cuts at the first NUL; otherwise all 32768 characters would go into the result.
  fileName.resize(fileName.find(L'\0'));
  return Narrow(fileName);
}

void SystemDialogs::ShowError(HWND owner, const std::string& caption, const std::string& text) {
  MessageBoxW(owner, Widen(text).c_str(), Widen(caption).c_str(), MB_OK | MB_ICONERROR);
}

// Cancel is the default button, so pressing Enter at once does not save.
bool SystemDialogs::AskToSave(HWND owner, const std::string& caption, const std::string& text) {
  const std::wstring save = Widen(Tr(kSaveButtonText));
  const std::vector<TASKDIALOG_BUTTON> buttons{{kSaveButton, save.c_str()}};
  return AskWithButtons(owner, caption, text, buttons, IDCANCEL) == kSaveButton;
}

bool SystemDialogs::AskToConfirm(HWND owner, const std::string& caption, const std::string& text,
                                 const std::string& confirmLabel) {
  constexpr int kConfirmButton = 102;
  // The button entry keeps only a pointer to its label, so the wide text needs a variable that
  // outlives the call.
  const std::wstring label = Widen(confirmLabel);
  const std::vector<TASKDIALOG_BUTTON> buttons{{kConfirmButton, label.c_str()}};
  return AskWithButtons(owner, caption, text, buttons, IDCANCEL) == kConfirmButton;
}

UnsavedAnswer SystemDialogs::AskUnsaved(HWND owner, const std::string& caption,
                                        const std::string& text) {
  const std::wstring save = Widen(Tr(kSaveButtonText));
  const std::wstring discard = Widen(Tr(kDiscardButtonText));
  const std::vector<TASKDIALOG_BUTTON> buttons{{kSaveButton, save.c_str()},
                                               {kDiscardButton, discard.c_str()}};
  // Save is the default here, unlike in the other two questions, so pressing Enter at once answers
  // kSave. Discarding takes its own button.
  switch (AskWithButtons(owner, caption, text, buttons, kSaveButton)) {
    case kSaveButton:
      return UnsavedAnswer::kSave;
    case kDiscardButton:
      return UnsavedAnswer::kDiscard;
    default:
      return UnsavedAnswer::kCancel;
  }
}

void SystemDialogs::ShowInformation(HWND owner, const std::string& caption,
                                    const std::string& text) {
  MessageBoxW(owner, Widen(text).c_str(), Widen(caption).c_str(), MB_OK | MB_ICONINFORMATION);
}

}  // namespace quenmarch::win32
