/*
 * Passes the document's questions and messages to the window's dialogs, giving each the owner that
 * Owner picks at that moment; the answers come back unchanged.
 */
#include "win32/dialog_prompts.h"

#include "win32/dialogs.h"

namespace quenmarch::win32 {

HWND DialogPrompts::Owner() const {
  // owner_ refers to the caller's handle and is read anew at each call, so a window made or shown
  // later is taken up.
  return owner_ != nullptr && IsWindowVisible(owner_) ? owner_ : nullptr;
}

std::optional<std::string> DialogPrompts::ChooseFile(const std::string& proposed) {
  return dialogs_.AskPreferencesFile(Owner(), proposed);
}

void DialogPrompts::ShowError(const std::string& caption, const std::string& text) {
  dialogs_.ShowError(Owner(), caption, text);
}

void DialogPrompts::ShowInformation(const std::string& caption, const std::string& text) {
  dialogs_.ShowInformation(Owner(), caption, text);
}

bool DialogPrompts::AskToContinue(const std::string& caption, const std::string& text) {
  // True means that the user chose Save.
  return dialogs_.AskToSave(Owner(), caption, text);
}

bool DialogPrompts::AskToConfirm(const std::string& caption, const std::string& text,
                                 const std::string& confirmLabel) {
  return dialogs_.AskToConfirm(Owner(), caption, text, confirmLabel);
}

UnsavedAnswer DialogPrompts::AskUnsaved(const std::string& caption, const std::string& text) {
  return dialogs_.AskUnsaved(Owner(), caption, text);
}

std::optional<std::string> DialogPrompts::ChooseBackup(
    const std::vector<BackupDescription>& backups) {
  return dialogs_.ChooseBackup(Owner(), backups);
}

}  // namespace quenmarch::win32
