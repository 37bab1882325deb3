#pragma once

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "document/prompts.h"

namespace quenmarch::test {

// Answers the document's prompts from a script and records each one as
// "<kind>: <text>", so that a case states the whole conversation. An unscripted
// question is answered no (Cancel), a choice cancelled: nothing is written by
// accident.
class ScriptedPrompts final : public Prompts {
 public:
  // "yes"/"no" for questions; "save"/"discard"/"cancel" for the unsaved one;
  // a path (or "" to cancel) for a choice of a file or a backup.
  std::deque<std::string> answers;
  std::vector<std::string> log;
  std::vector<std::string> captions;
  std::vector<std::string> proposed;
  std::vector<std::vector<BackupDescription>> offeredBackups;

  std::optional<std::string> ChooseFile(const std::string& proposal) override {
    proposed.push_back(proposal);
    return Choice("file", proposal);
  }
  void ShowError(const std::string& caption, const std::string& text) override {
    Record("error", caption, text);
  }
  void ShowInformation(const std::string& caption, const std::string& text) override {
    Record("information", caption, text);
  }
  bool AskToContinue(const std::string& caption, const std::string& text) override {
    Record("continue", caption, text);
    return Next() == "yes";
  }
  bool AskToConfirm(const std::string& caption, const std::string& text,
                    const std::string& confirmLabel) override {
    Record("confirm " + confirmLabel, caption, text);
    return Next() == "yes";
  }
  UnsavedAnswer AskUnsaved(const std::string& caption, const std::string& text) override {
    Record("unsaved", caption, text);
    const std::string answer = Next();
    if (answer == "save") return UnsavedAnswer::kSave;
    if (answer == "discard") return UnsavedAnswer::kDiscard;
    return UnsavedAnswer::kCancel;
  }
  std::optional<std::string> ChooseBackup(const std::vector<BackupDescription>& backups) override {
    offeredBackups.push_back(backups);
    return Choice("backup", std::to_string(backups.size()));
  }

 private:
  void Record(const std::string& kind, const std::string& caption, const std::string& text) {
    log.push_back(kind + ": " + text);
    captions.push_back(caption);
  }
  std::string Next() {
    if (answers.empty()) return {};
    std::string answer = answers.front();
    answers.pop_front();
    return answer;
  }
  std::optional<std::string> Choice(const std::string& kind, const std::string& offered) {
    Record(kind, {}, offered);
    std::string answer = Next();
    if (answer.empty()) return std::nullopt;
    return answer;
  }
};

}  // namespace quenmarch::test
