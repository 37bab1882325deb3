// The Save command of the main window and the question about an unsaved order.

#include <QAction>
#include <QCloseEvent>
#include <QStatusBar>
#include <algorithm>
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
    // Thunderbird applies user.js at every start and would undo the saved order.
    const std::string userJs = UserJsOverridingOrder(PrefsFileName_);
    if (!userJs.empty() &&
        !dialogs_.AskToContinue(this, ApplicationTitle(),
                                FromBytes(UserJsQuestionText(UserJsOverridesText(userJs))))) {
      return false;
    }
    const std::string backup = SavePreferences(PrefsFileName_, RowAccountNumbers(),
                                               model_->Editor().DefaultToSave(), clock_);
    // The history stays: the user can step back and save again.
    model_->MarkSaved();
    statusBar()->showMessage(FromBytes(SavedStatusText(PrefsFileName_, backup)));
    // The load's report of skipped entries no longer describes the file.
    statusBar()->setToolTip({});
    return true;
  } catch (const FileChangedSinceOpened& changed) {
    if (dialogs_.AskToContinue(this, ApplicationTitle(),
                               FromBytes(std::string(changed.what()) + " Load it again now?"))) {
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
    if (!dialogs_.AskToContinue(
            this, ApplicationTitle(),
            FromBytes("Replace \"" + PrefsFileName_ + "\" with the backup \"" + *chosen +
                      "\"? The file as it is now is backed up first."))) {
      return;
    }
    const std::string backup = RestoreBackup(PrefsFileName_, *chosen, clock_);
    OpenPreferences(PrefsFileName_);
    statusBar()->showMessage(
        FromBytes("Restored \"" + *chosen + "\"; the replaced file is in \"" + backup + "\"."));
  } catch (const std::exception& error) {
    ShowErrorBox(error.what());
  }
}

void TformMain::ReloadKeepingOrder() {
  const std::vector<std::string> arranged = RowAccountNumbers();
  if (!OpenPreferences(PrefsFileName_)) return;
  const std::vector<std::string> order =
      ArrangedOrderAfterReload(arranged, model_->Editor().OrderToSave());
  // Moves, not a new load: the arranged order stays an unsaved, undoable change.
  for (std::size_t target = 0; target < order.size(); ++target) {
    const std::vector<std::string> now = model_->Editor().OrderToSave();
    const auto at =
        std::find(now.begin() + static_cast<std::ptrdiff_t>(target), now.end(), order[target]);
    if (at == now.end()) continue;
    const auto from = static_cast<int>(at - now.begin());
    if (from != static_cast<int>(target)) model_->MoveRow(from, static_cast<int>(target));
  }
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
