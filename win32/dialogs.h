#pragma once

// The modal dialogs the window opens, behind one seam so that tests can answer
// them in advance. The program uses SystemDialogs. Texts are UTF-8.

#include <windows.h>

#include <optional>
#include <string>
#include <vector>

#include "document/prompts.h"
#include "save/backups.h"

namespace quenmarch::win32 {

// The unsaved-order answers are the document's.
using quenmarch::UnsavedAnswer;

class Dialogs {
 public:
  Dialogs() = default;
  Dialogs(const Dialogs&) = delete;
  Dialogs& operator=(const Dialogs&) = delete;
  virtual ~Dialogs() = default;

  // The open dialog "Open preferences file", pre-filled with `proposed`: the
  // accepted name as a full path, or nothing when the user cancels.
  virtual std::optional<std::string> AskPreferencesFile(HWND owner,
                                                        const std::string& proposed) = 0;
  // A modal box with the error icon and one OK button.
  virtual void ShowError(HWND owner, const std::string& caption, const std::string& text) = 0;
  // A question with the buttons Save and Cancel (the default); true for Save.
  virtual bool AskToSave(HWND owner, const std::string& caption, const std::string& text) = 0;
  // A question whose confirming button names what it does (`confirmLabel`,
  // e.g. "&Reload"), and Cancel (the default); true when confirmed.
  virtual bool AskToConfirm(HWND owner, const std::string& caption, const std::string& text,
                            const std::string& confirmLabel) = 0;
  // The unsaved-order question: Save (the default), Discard or Cancel.
  virtual UnsavedAnswer AskUnsaved(HWND owner, const std::string& caption,
                                   const std::string& text) = 0;
  // A box with the information icon and one OK button.
  virtual void ShowInformation(HWND owner, const std::string& caption, const std::string& text) = 0;
  // The list of the file's backups, newest first: the chosen one's path, or
  // nothing when the user cancels.
  virtual std::optional<std::string> ChooseBackup(
      HWND owner, const std::vector<BackupDescription>& backups) = 0;
};

// The system's own open dialog and message boxes.
class SystemDialogs final : public Dialogs {
 public:
  std::optional<std::string> AskPreferencesFile(HWND owner, const std::string& proposed) override;
  void ShowError(HWND owner, const std::string& caption, const std::string& text) override;
  bool AskToSave(HWND owner, const std::string& caption, const std::string& text) override;
  bool AskToConfirm(HWND owner, const std::string& caption, const std::string& text,
                    const std::string& confirmLabel) override;
  UnsavedAnswer AskUnsaved(HWND owner, const std::string& caption,
                           const std::string& text) override;
  void ShowInformation(HWND owner, const std::string& caption, const std::string& text) override;
  std::optional<std::string> ChooseBackup(HWND owner,
                                          const std::vector<BackupDescription>& backups) override;
};

}  // namespace quenmarch::win32
