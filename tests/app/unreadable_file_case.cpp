/*
 * Starts the main window on a file that cannot be read and checks what the user would be left
 * with. Mismatches are gathered as text instead of gtest failures, so the same case serves a test
 * directly and a child process started without gtest.
 */
#include "tests/app/unreadable_file_case.h"

#include <QAction>
#include <sstream>

#include "tests/app/startup_fixture.h"
#include "tests/support/frozen_clock.h"
#include "tests/ui/scripted_dialogs.h"
#include "ui/FormUnitMain.h"
#include "ui/application_title.h"

namespace quenmarch::test {

std::string RunUnreadableFileCase(const std::string& folder) {
  // Comes before the window is built, so that the LastFile it remembers lands in this folder.
  UseStoreIn(folder);
  const std::string path = folder + "/prefs.js";
  ScriptedDialogs dialogs;
  dialogs.fileAnswers.push_back(path);
  const FrozenClock clock({2024, 3, 5, 14, 7, 9});
  TformMain window(dialogs, clock);

  std::ostringstream problems;
  // The name passed the check and is remembered; only the load failed, so the
  // window still comes up, empty and without Save.
  if (!window.FormShow()) problems << "start-up ended; ";
  if (StoredLastFile() != path) problems << "LastFile is not the name; ";
  if (!window.RowAccountNumbers().empty()) problems << "rows were listed; ";
  if (window.findChild<QAction*>("aSave")->isEnabled()) problems << "Save is offered; ";
  const QString expected =
      QString::fromStdString("Cannot open file \"" + path + "\". Permission denied.");
  // Counted first, because with no box there is no errors[0] to read.
  if (dialogs.errors.size() != 1) {
    problems << dialogs.errors.size() << " error boxes; ";
  } else {
    if (dialogs.errors[0].caption != ApplicationTitle()) {
      problems << "caption \"" << dialogs.errors[0].caption.toStdString() << "\"; ";
    }
    if (dialogs.errors[0].text != expected) {
      problems << "text \"" << dialogs.errors[0].text.toStdString() << "\"; ";
    }
  }
  return problems.str();
}

}  // namespace quenmarch::test
