#pragma once

// The document's prompts as the Qt window's dialogs: UTF-8 texts in, each
// dialog over the window.

#include <optional>
#include <string>
#include <vector>

#include "document/prompts.h"

class QWidget;

namespace quenmarch {

class Dialogs;

class DialogPrompts final : public Prompts {
 public:
  // The dialogs and the parent are the caller's and outlive the prompts.
  DialogPrompts(Dialogs& dialogs, QWidget* parent) : dialogs_(dialogs), parent_(parent) {}

  std::optional<std::string> ChooseFile(const std::string& proposed) override;
  void ShowError(const std::string& caption, const std::string& text) override;
  void ShowInformation(const std::string& caption, const std::string& text) override;
  bool AskToContinue(const std::string& caption, const std::string& text) override;
  bool AskToConfirm(const std::string& caption, const std::string& text,
                    const std::string& confirmLabel) override;
  UnsavedAnswer AskUnsaved(const std::string& caption, const std::string& text) override;
  std::optional<std::string> ChooseBackup(const std::vector<BackupDescription>& backups) override;

 private:
  Dialogs& dialogs_;
  QWidget* parent_;
};

}  // namespace quenmarch
