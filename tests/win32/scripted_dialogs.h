#pragma once

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "win32/dialogs.h"

namespace quenmarch::test {

// Answers the window's modal dialogs from a script and records what they were
// asked to show, so a test can run a flow that would otherwise wait for a user.
class ScriptedDialogs final : public win32::Dialogs {
 public:
  struct Box {
    std::string caption;
    std::string text;
    std::string confirmLabel;  // the confirming button, for AskToConfirm
  };

  std::deque<std::optional<std::string>> fileAnswers;
  std::deque<bool> saveAnswers;
  std::deque<bool> confirmAnswers;
  std::deque<win32::UnsavedAnswer> unsavedAnswers;
  std::vector<std::string> proposedFiles;
  std::vector<Box> errors;
  std::vector<Box> questions;
  std::vector<Box> informations;
  std::deque<std::optional<std::string>> backupAnswers;
  std::vector<std::vector<BackupDescription>> offeredBackups;

  std::optional<std::string> AskPreferencesFile(HWND, const std::string& proposed) override {
    proposedFiles.push_back(proposed);
    return Next(fileAnswers, std::optional<std::string>());
  }
  void ShowError(HWND, const std::string& caption, const std::string& text) override {
    errors.push_back({caption, text, {}});
  }
  // An unscripted question is answered Cancel: nothing is written by accident.
  bool AskToSave(HWND, const std::string& caption, const std::string& text) override {
    questions.push_back({caption, text, {}});
    return Next(saveAnswers, false);
  }
  bool AskToConfirm(HWND, const std::string& caption, const std::string& text,
                    const std::string& confirmLabel) override {
    questions.push_back({caption, text, confirmLabel});
    return Next(confirmAnswers, false);
  }
  win32::UnsavedAnswer AskUnsaved(HWND, const std::string& caption,
                                  const std::string& text) override {
    questions.push_back({caption, text, {}});
    return Next(unsavedAnswers, win32::UnsavedAnswer::kCancel);
  }
  void ShowInformation(HWND, const std::string& caption, const std::string& text) override {
    informations.push_back({caption, text, {}});
  }
  // An unscripted choice of a backup is cancelled.
  std::optional<std::string> ChooseBackup(HWND,
                                          const std::vector<BackupDescription>& backups) override {
    offeredBackups.push_back(backups);
    return Next(backupAnswers, std::optional<std::string>());
  }

 private:
  template <typename T>
  static T Next(std::deque<T>& answers, T otherwise) {
    if (answers.empty()) return otherwise;
    T answer = answers.front();
    answers.pop_front();
    return answer;
  }
};

}  // namespace quenmarch::test
