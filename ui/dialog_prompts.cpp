/*
 * Passes each prompt on to the matching dialog, adding the parent widget and turning UTF-8
 * captions and texts into QString; the user's answer goes back unchanged.
 */
#include "ui/dialog_prompts.h"

#include <QString>

#include "ui/dialogs.h"
#include "ui/qt_text.h"

namespace quenmarch {
std::optional<std::string> DialogPrompts::ChooseFile(const std::string& proposed) {
  // The path stays as bytes, without FromUtf8: QtDialogs does its own decoding and encoding of
  // file names through QFile.
  return dialogs_.AskPreferencesFile(parent_, proposed);
}

void DialogPrompts::ShowError(const std::string& caption, const std::string& text) {
  dialogs_.ShowError(parent_, FromUtf8(caption), FromUtf8(text));
}

void DialogPrompts::ShowInformation(const std::string& caption, const std::string& text) {
  dialogs_.ShowInformation(parent_, FromUtf8(caption), FromUtf8(text));
}

bool DialogPrompts::AskToContinue(const std::string& caption, const std::string& text) {
  return dialogs_.AskToContinue(parent_, FromUtf8(caption), FromUtf8(text));
}

bool DialogPrompts::AskToConfirm(const std::string& caption, const std::string& text,
                                 const std::string& confirmLabel) {
  // An "&" in the label is kept and marks the button's shortcut letter, as in "&Reload".
  return dialogs_.AskToConfirm(parent_, FromUtf8(caption), FromUtf8(text), FromUtf8(confirmLabel));
}

UnsavedAnswer DialogPrompts::AskUnsaved(const std::string& caption, const std::string& text) {
  return dialogs_.AskToSaveChanges(parent_, FromUtf8(caption), FromUtf8(text));
}

std::optional<std::string> DialogPrompts::ChooseBackup(
    const std::vector<BackupDescription>& backups) {
  // Empty on cancel, and also when the Dialogs in use does not override ChooseBackup.
  return dialogs_.ChooseBackup(parent_, backups);
}

}  // namespace quenmarch
