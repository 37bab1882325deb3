#pragma once

#include <gtest/gtest.h>

#include <QTreeView>
#include <memory>
#include <string>
#include <vector>

#include "tests/support/frozen_clock.h"
#include "tests/support/temp_folder.h"
#include "tests/ui/scripted_dialogs.h"
#include "ui/FormUnitMain.h"

namespace quenmarch::test {

// The folder of the window's test files.
std::string UiDataPath(const std::string& name);

// A shown, active main window over a preferences file in a temporary folder.
class WindowTest : public ::testing::Test {
 protected:
  static constexpr LocalDateTime kSaveTime{2024, 3, 5, 14, 7, 9};

  WindowTest();
  ~WindowTest() override;

  // Writes the bytes as prefs.js in the temporary folder, opens it in the window,
  // shows the window and gives the list the keyboard focus.
  void OpenWindowOn(const std::string& prefsBytes);
  void OpenWindowOnFixture(const std::string& fixtureName);

  std::string Folder() const;
  std::string PrefsPath() const { return Folder() + "/prefs.js"; }

  QTreeView& List() const;
  int RowCount() const { return List().model()->rowCount(); }
  // Each row's "Acct#" caption as UTF-8, in row order.
  std::vector<std::string> Captions() const;
  // The index of the one selected row, or -1.
  int SelectedRow() const;
  void SelectRow(int row) const;
  // Alt+S as the user types it. The access key clicks the Save button the way
  // Qt clicks on an access key, with a short animation, so this waits for it.
  void PressAltS() const;
  // The action of that object name; fails the test when there is none.
  QAction& Action(const char* name) const;

  TempFolder dir_;
  ScriptedDialogs dialogs_;
  FrozenClock clock_{kSaveTime};
  std::unique_ptr<TformMain> window_;
};

}  // namespace quenmarch::test
