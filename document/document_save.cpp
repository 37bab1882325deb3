// The document's Save and what surrounds it: the refusals and questions, the
// reload offer, waiting for Thunderbird, the unsaved-order question and putting
// a backup back.

#include <algorithm>
#include <exception>
#include <optional>
#include <string>

#include "document/document.h"
#include "document/prompts.h"
#include "document/status_file_name.h"
#include "document/window_texts.h"
#include "save/backups.h"
#include "save/profile_guard.h"
#include "save/save_preferences.h"

namespace quenmarch {

std::optional<std::string> Document::ThunderbirdRefusal() const {
  try {
    RefuseIfThunderbirdHoldsProfile(fileName_);
  } catch (const SaveRefused& refusal) {
    return refusal.what();
  }
  return std::nullopt;
}

bool Document::NothingToSave() const {
  try {
    return !SaveWouldChangeFile(fileName_, editor_.OrderToSave(), editor_.DefaultToSave());
  } catch (const ProfileHeld&) {
    return false;  // only said when the file would change; the wait is offered below
  }
}

void Document::OfferReload(const FileChangedSinceOpened& changed) {
  if (prompts_.AskToConfirm(caption_, ReloadQuestionText(changed.what()),
                            std::string(Tr(kReloadButton)))) {
    ReloadKeepingArrangement();
  }
}

bool Document::Save() {
  // Also reached without a file that could be saved (a key, a test).
  if (!savable_) return false;
  // Nothing may escape towards the window's event loop.
  try {
    // No new backup of a file that already says this.
    if (NothingToSave()) {
      editor_.MarkSaved();
      if (view_ != nullptr) view_->RowMarksChanged();
      SetStatus({std::string(Tr(kNothingToSaveText)), {}, {}});
      return true;
    }
    // Thunderbird applies user.js at every start and would undo the saved order,
    // or the default account Set as Default chose (a pinned default only keeps
    // what Thunderbird uses, user.js included); its file is the one beside the
    // real prefs.js, links resolved.
    const auto userJsAllows = [this] {
      const bool savesChosenDefault =
          editor_.DefaultToSave().has_value() && !editor_.SavesPinnedDefault();
      const std::string warning = UserJsSaveWarning(fileName_, savesChosenDefault);
      return warning.empty() || prompts_.AskToContinue(caption_, UserJsQuestionText(warning));
    };
    // The refusal comes before the question about user.js; a held profile is
    // offered the wait, and only then asked about user.js.
    if (const std::optional<std::string> refusal = ThunderbirdRefusal()) {
      if (prompts_.AskToConfirm(caption_, WaitQuestionText(*refusal), SaveWhenClosedButton()) &&
          userJsAllows()) {
        waiting_ = true;
        SetStatus({WaitingStatusText(fileName_), {}, WaitingStatusText(NameOfFile(fileName_))});
      }
      return false;
    }
    if (!userJsAllows()) return false;
    return Write(false);
  } catch (const FileChangedSinceOpened& changed) {
    OfferReload(changed);
    return false;
  } catch (const std::exception& error) {
    ShowError(error.what());
    return false;
  }
}

bool Document::Write(bool afterWait) {
  try {
    // Said once, on the Save that puts the pinned default into the file.
    const bool writesPin = editor_.SavesPinnedDefault();
    std::string pinnedServer;
    if (const auto mark = editor_.DefaultAccount(); writesPin && mark.position) {
      pinnedServer = editor_.RowAt(*mark.position).serverName;
    }
    const std::string backup =
        SavePreferences(fileName_, editor_.OrderToSave(), editor_.DefaultToSave(), clock_);
    // The history stays: the user can step back and save again.
    editor_.MarkSaved();
    if (view_ != nullptr) view_->RowMarksChanged();
    // The load's report of skipped entries no longer describes the file.
    const auto saved = [afterWait, writesPin, &pinnedServer](const std::string& file,
                                                             const std::string& backupFile) {
      std::string text = afterWait ? SavedAfterCloseStatusText(file, backupFile)
                                   : SavedStatusText(file, backupFile);
      if (writesPin) text += " " + PinnedDefaultSavedText(pinnedServer);
      return text;
    };
    SetStatus({saved(fileName_, backup), {}, saved(NameOfFile(fileName_), NameOfFile(backup))});
    return true;
  } catch (const FileChangedSinceOpened& changed) {
    OfferReload(changed);
    return false;
  }
}

void Document::WaitTick() {
  if (!waiting_) return;
  try {
    if (ThunderbirdRefusal()) return;
    waiting_ = false;
    // Thunderbird wrote the file as it closed: the arranged order goes onto what
    // it wrote, never over it. New or vanished accounts are the user's to check.
    const std::vector<std::string> arranged = editor_.OrderToSave();
    if (!ReloadKeepingArrangement()) return;
    const std::vector<std::string> accounts = editor_.OrderToSave();
    if (std::is_permutation(accounts.begin(), accounts.end(), arranged.begin(), arranged.end())) {
      if (!editor_.IsModified() && !editor_.DefaultToSave()) {
        SetStatus({});
        return;
      }
      Write(true);
      return;
    }
    SetStatus(
        {ChangedWhileWaitingText(fileName_), {}, ChangedWhileWaitingText(NameOfFile(fileName_))});
  } catch (const std::exception& error) {
    waiting_ = false;
    Changed();
    ShowError(error.what());
  }
}

bool Document::MayLeave() {
  if (!ShowsModified()) return true;
  return GoesOnAfter(prompts_.AskUnsaved(caption_, std::string(Tr(kUnsavedOrderQuestion))),
                     [this] { return Save(); });
}

void Document::RestoreBackup() {
  if (fileName_.empty()) return;
  try {
    if (!MayLeave()) return;
    const std::optional<std::string> chosen = prompts_.ChooseBackup(DescribeBackups(fileName_));
    if (!chosen) return;
    if (!prompts_.AskToConfirm(caption_, RestoreQuestionText(fileName_, *chosen),
                               std::string(Tr(kRestoreButton)))) {
      return;
    }
    const std::string backup = quenmarch::RestoreBackup(fileName_, *chosen, clock_);
    Open(fileName_);
    SetStatus({RestoredStatusText(*chosen, backup),
               {},
               RestoredStatusText(NameOfFile(*chosen), NameOfFile(backup))});
  } catch (const std::exception& error) {
    ShowError(error.what());
  }
}

}  // namespace quenmarch
