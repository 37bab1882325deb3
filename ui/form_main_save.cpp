// The Save command of the main window and the question about an unsaved order.

#include <QAction>
#include <QCloseEvent>
#include <QStatusBar>
#include <exception>
#include <optional>
#include <string>
#include <vector>

#include "editor/window_texts.h"
#include "save/account_order.h"
#include "save/backups.h"
#include "save/profile_guard.h"
#include "save/save_preferences.h"
#include "ui/FormUnitMain.h"
#include "ui/account_table_model.h"
#include "ui/application_title.h"
#include "ui/dialogs.h"

namespace quenmarch {
namespace {

QString FromBytes(const std::string& bytes) {
  return QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

}  // namespace

std::string TformMain::BuildAccountOrder() const {
  return BuildAccountOrderText(RowAccountNumbers());
}

void TformMain::aSaveExecute() { SaveAccountOrder(); }

bool TformMain::SaveAccountOrder() {
  // Also reached by a direct call: without a loaded file there is nothing to save.
  if (!aSave->isEnabled()) return false;
  // A slot must not let an exception reach Qt's event loop.
  try {
    // No question about user.js when the save would be refused anyway.
    RefuseIfThunderbirdHoldsProfile(PrefsFileName_);
    // Thunderbird applies user.js at every start and would undo the saved order
    // or default account.
    const std::optional<std::string> defaultToSave = model_->Editor().DefaultToSave();
    const std::string warning = UserJsSaveWarning(PrefsFileName_, defaultToSave.has_value());
    if (!warning.empty() &&
        !dialogs_.AskToContinue(this, ApplicationTitle(), FromBytes(UserJsQuestionText(warning)))) {
      return false;
    }
    const std::string backup =
        SavePreferences(PrefsFileName_, RowAccountNumbers(), defaultToSave, clock_);
    // The history stays: the user can step back and save again.
    model_->MarkSaved();
    statusBar()->showMessage(FromBytes(SavedStatusText(PrefsFileName_, backup)));
    // The load's report of skipped entries no longer describes the file.
    statusBar()->setToolTip({});
    return true;
  } catch (const FileChangedSinceOpened& changed) {
    if (dialogs_.AskToConfirm(this, ApplicationTitle(),
                              FromBytes(ReloadQuestionText(changed.what())),
                              FromBytes(std::string(kReloadButton)))) {
      ReloadKeepingOrder();
    }
    return false;
  } catch (const std::exception& error) {
    ShowErrorBox(error.what());
    return false;
  }
}

void TformMain::aRestoreBackupExecute() {
  try {
    if (!SaveOrDiscardChanges()) return;
    const std::optional<std::string> chosen =
        dialogs_.ChooseBackup(this, DescribeBackups(PrefsFileName_));
    if (!chosen) return;
    if (!dialogs_.AskToConfirm(this, ApplicationTitle(),
                               FromBytes(RestoreQuestionText(PrefsFileName_, *chosen)),
                               FromBytes(std::string(kRestoreButton)))) {
      return;
    }
    const std::string backup = RestoreBackup(PrefsFileName_, *chosen, clock_);
    OpenPreferences(PrefsFileName_);
    statusBar()->showMessage(FromBytes(RestoredStatusText(*chosen, backup)));
  } catch (const std::exception& error) {
    ShowErrorBox(error.what());
  }
}

void TformMain::ReloadKeepingOrder() {
  const std::vector<std::string> arranged = RowAccountNumbers();
  if (!OpenPreferences(PrefsFileName_)) return;
  // A step, not a new load: the arranged order stays an unsaved, undoable change.
  model_->KeepArrangedOrder(arranged);
}

bool TformMain::SaveOrDiscardChanges() {
  if (!aSave->isEnabled() || !model_->Editor().IsModified()) return true;
  switch (dialogs_.AskToSaveChanges(this, ApplicationTitle(),
                                    FromBytes(std::string(kUnsavedOrderQuestion)))) {
    case SaveChoice::kSave:
      return SaveAccountOrder();
    case SaveChoice::kDiscard:
      return true;
    case SaveChoice::kCancel:
      return false;
  }
  return false;
}

void TformMain::closeEvent(QCloseEvent* event) {
  if (SaveOrDiscardChanges()) {
    event->accept();
  } else {
    event->ignore();
  }
}

}  // namespace quenmarch
