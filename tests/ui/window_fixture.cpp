/*
 * Drives one main window over a preferences file in the test's own folder and reads its state back
 * through the widgets. Opening writes the bytes to disk, loads them and gives the list the focus,
 * which the key events of the tests rely on. Widgets and actions are found by object name, so
 * renaming one in the window breaks the lookups here.
 */
#include "tests/ui/window_fixture.h"

#include <QAction>
#include <QApplication>
#include <QItemSelectionModel>
#include <QTest>
#include <QToolButton>
#include <sstream>

namespace quenmarch::test {

std::string UiDataPath(const std::string& name) {
  return std::string(QUENMARCH_UI_TEST_DATA) + "/" + name;
}

// The window gets the fixture's own dialogs and clock, so tests can script answers and foresee
// names that depend on the time.
WindowTest::WindowTest() : window_(std::make_unique<TformMain>(dialogs_, clock_)) {}

WindowTest::~WindowTest() = default;

QAction& WindowTest::Action(const char* name) const {
  auto* action = window_->findChild<QAction*>(QString::fromLatin1(name));
  EXPECT_NE(action, nullptr) << name;
  return *action;
}

std::string WindowTest::Folder() const { return dir_.path().string(); }

void WindowTest::OpenWindowOn(const std::string& prefsBytes) {
  WriteBytes(PrefsPath(), prefsBytes);
  ASSERT_TRUE(window_->OpenPreferences(PrefsPath()));
  window_->show();
  window_->activateWindow();
  // A widget has the keyboard focus only while its window is active, so this wait must come before
  // the focus check.
  ASSERT_TRUE(QTest::qWaitForWindowActive(window_.get()));
  List().setFocus();
  ASSERT_TRUE(List().hasFocus());
}

void WindowTest::OpenWindowOnFixture(const std::string& fixtureName) {
  // Works on a copy of the bytes, so saving in a test leaves the fixture file unchanged.
  OpenWindowOn(ReadBytes(UiDataPath(fixtureName)));
}

QTreeView& WindowTest::List() const {
  auto* list = window_->findChild<QTreeView*>(QStringLiteral("lvAccounts"));
  EXPECT_NE(list, nullptr);
  return *list;
}

std::vector<std::string> WindowTest::Captions() const {
  std::vector<std::string> captions;
  const QAbstractItemModel& model = *List().model();
  for (int i = 0; i < model.rowCount(); ++i) {
    captions.push_back(model.index(i, 0).data().toString().toStdString());
  }
  return captions;
}

int WindowTest::SelectedRow() const {
  const QModelIndexList selected = List().selectionModel()->selectedRows();
  // -1 stands for no selection; more than one selected row fails the test.
  if (selected.isEmpty()) return -1;
  EXPECT_EQ(selected.size(), 1);
  return selected.front().row();
}

void WindowTest::SelectRow(int row) const {
  // As a click does: the row becomes current and the only selected row.
  List().selectionModel()->setCurrentIndex(
      List().model()->index(row, 0),
      QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

void WindowTest::PressAltS() const {
  auto* button = window_->findChild<QToolButton*>(QStringLiteral("ToolButton1"));
  ASSERT_NE(button, nullptr);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::AltModifier);
  // Runs the event loop until the button is up again, so a click that completes on release has
  // taken effect before the caller checks the result.
  EXPECT_TRUE(QTest::qWaitFor([button] { return !button->isDown(); }));
}

}  // namespace quenmarch::test
