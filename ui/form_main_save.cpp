// The Save command of the main window.

#include <QAction>
#include <exception>

#include "save/profile_guard.h"
#include "save/save_preferences.h"
#include "ui/FormUnitMain.h"
#include "ui/application_title.h"
#include "ui/dialogs.h"

namespace quenmarch {

std::string TformMain::BuildAccountOrder() const {
  return BuildAccountOrderText(RowAccountNumbers());
}

void TformMain::aSaveExecute() {
  // Also reached by a direct call: without a loaded file there is nothing to save.
  if (!aSave->isEnabled()) return;
  // A slot must not let an exception reach Qt's event loop.
  try {
    // No question about user.js when the save would be refused anyway.
    RefuseIfThunderbirdHoldsProfile(PrefsFileName_);
    // Thunderbird applies user.js at every start and would undo the saved order.
    const std::string userJs = UserJsSettingAccountOrder(ProfileFolderOf(PrefsFileName_));
    if (!userJs.empty()) {
      const std::string question = UserJsOverridesText(userJs);
      if (!dialogs_.AskToContinue(
              this, ApplicationTitle(),
              QString::fromUtf8(question.data(), static_cast<qsizetype>(question.size())))) {
        return;
      }
    }
    SavePreferences(PrefsFileName_, RowAccountNumbers(), clock_);
  } catch (const std::exception& error) {
    ShowErrorBox(error.what());
  }
}

}  // namespace quenmarch
