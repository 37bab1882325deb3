#pragma once

// The document's prompts as the Win32 window's dialogs.

#include <windows.h>

#include <optional>
#include <string>
#include <vector>

#include "document/prompts.h"

namespace quenmarch::win32 {

class Dialogs;

class DialogPrompts final : public Prompts {
 public:
  // The dialogs and the window handle are the caller's and outlive the prompts;
  // the handle may still be null or hidden, and a box then stands alone.
  DialogPrompts(Dialogs& dialogs, const HWND& owner) : dialogs_(dialogs), owner_(owner) {}

  std::optional<std::string> ChooseFile(const std::string& proposed) override;
  void ShowError(const std::string& caption, const std::string& text) override;
  void ShowInformation(const std::string& caption, const std::string& text) override;
  bool AskToContinue(const std::string& caption, const std::string& text) override;
  bool AskToConfirm(const std::string& caption, const std::string& text,
                    const std::string& confirmLabel) override;
  UnsavedAnswer AskUnsaved(const std::string& caption, const std::string& text) override;
  std::optional<std::string> ChooseBackup(const std::vector<BackupDescription>& backups) override;

 private:
  // The window once it is on screen: before, at start-up, the boxes stand alone.
  HWND Owner() const;

  Dialogs& dialogs_;
  const HWND& owner_;
};

}  // namespace quenmarch::win32
