#pragma once

#include <QString>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "ui/dialogs.h"

namespace quenmarch::test {

// Answers the window's modal dialogs from a script and records what they were
// asked to show, so a test can run a flow that would otherwise wait for a user.
class ScriptedDialogs final : public Dialogs {
 public:
  struct Box {
    QString caption;
    QString text;
    QString confirmLabel;  // the confirming button, for AskToConfirm
  };

  std::deque<std::optional<std::string>> fileAnswers;
  std::deque<bool> continueAnswers;
  std::deque<UnsavedAnswer> saveChoices;
  std::vector<std::string> proposedFiles;
  std::vector<Box> errors;
  std::vector<Box> questions;
  std::vector<Box> saveQuestions;
  std::vector<Box> informations;
  std::deque<std::optional<std::string>> backupAnswers;
  std::vector<std::vector<BackupDescription>> offeredBackups;

  // An unscripted choice of a backup is cancelled.
  std::optional<std::string> ChooseBackup(QWidget*,
                                          const std::vector<BackupDescription>& backups) override {
    offeredBackups.push_back(backups);
    if (backupAnswers.empty()) return std::nullopt;
    auto answer = backupAnswers.front();
    backupAnswers.pop_front();
    return answer;
  }

  std::optional<std::string> AskPreferencesFile(QWidget*, const std::string& proposed) override {
    proposedFiles.push_back(proposed);
    if (fileAnswers.empty()) return std::nullopt;
    auto answer = fileAnswers.front();
    fileAnswers.pop_front();
    return answer;
  }

  void ShowError(QWidget*, const QString& caption, const QString& text) override {
    errors.push_back({caption, text, {}});
  }

  // An unscripted question is answered No: nothing is written by accident.
  bool AskToContinue(QWidget*, const QString& caption, const QString& text) override {
    questions.push_back({caption, text, {}});
    if (continueAnswers.empty()) return false;
    const bool answer = continueAnswers.front();
    continueAnswers.pop_front();
    return answer;
  }

  // Shares the script of AskToContinue; unscripted, it is answered No.
  bool AskToConfirm(QWidget*, const QString& caption, const QString& text,
                    const QString& confirmLabel) override {
    questions.push_back({caption, text, confirmLabel});
    if (continueAnswers.empty()) return false;
    const bool answer = continueAnswers.front();
    continueAnswers.pop_front();
    return answer;
  }

  // An unscripted question about unsaved work is cancelled: nothing is lost.
  UnsavedAnswer AskToSaveChanges(QWidget*, const QString& caption, const QString& text) override {
    saveQuestions.push_back({caption, text, {}});
    if (saveChoices.empty()) return UnsavedAnswer::kCancel;
    const UnsavedAnswer answer = saveChoices.front();
    saveChoices.pop_front();
    return answer;
  }

  void ShowInformation(QWidget*, const QString& caption, const QString& text) override {
    informations.push_back({caption, text, {}});
  }
};

}  // namespace quenmarch::test
