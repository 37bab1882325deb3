#pragma once

// How the document asks the user: one small interface in UTF-8 texts and plain
// values, with no toolkit types, that each window adapts to its own dialogs and
// a test answers in advance.

#include <optional>
#include <string>
#include <vector>

#include "save/backups.h"

namespace quenmarch {

// The answers to "Save the new account order?".
enum class UnsavedAnswer { kSave, kDiscard, kCancel };

// Whether a close or a leave goes on after the answer to the unsaved-changes
// question: after Save only when `save()` succeeds, after Discard always,
// after Cancel never.
template <typename Save>
bool GoesOnAfter(UnsavedAnswer answer, const Save& save) {
  switch (answer) {
    case UnsavedAnswer::kSave:
      return save();
    case UnsavedAnswer::kDiscard:
      return true;
    case UnsavedAnswer::kCancel:
      return false;
  }
  return false;
}

class Prompts {
 public:
  Prompts() = default;
  Prompts(const Prompts&) = delete;
  Prompts& operator=(const Prompts&) = delete;
  virtual ~Prompts() = default;

  // The open dialog "Open preferences file", pre-filled with `proposed` (a name
  // ending in "/" is a folder to open in): the accepted name as a full path, or
  // nothing when the user cancels.
  virtual std::optional<std::string> ChooseFile(const std::string& proposed) = 0;
  // A box with the error icon and one OK button.
  virtual void ShowError(const std::string& caption, const std::string& text) = 0;
  // A box with the information icon and one OK button.
  virtual void ShowInformation(const std::string& caption, const std::string& text) = 0;
  // A warning with Save and Cancel (the default); true when the user chose to
  // save all the same.
  virtual bool AskToContinue(const std::string& caption, const std::string& text) = 0;
  // A question whose confirming button names what it does (`confirmLabel`, e.g.
  // "&Reload"), and Cancel (the default); true when the user confirmed.
  virtual bool AskToConfirm(const std::string& caption, const std::string& text,
                            const std::string& confirmLabel) = 0;
  // Before unsaved work is left: Save (the default), Discard or Cancel.
  virtual UnsavedAnswer AskUnsaved(const std::string& caption, const std::string& text) = 0;
  // The file's backups, newest first (their texts: BackupRowTextsOf): the
  // chosen one's path, or nothing when the user cancels.
  virtual std::optional<std::string> ChooseBackup(
      const std::vector<BackupDescription>& backups) = 0;
};

}  // namespace quenmarch
