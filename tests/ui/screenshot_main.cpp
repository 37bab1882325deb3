// Shows the main window over a preferences file with the third account moved up
// one row (so undo is offered) and writes a picture of it, for the README:
// QT_QPA_PLATFORM=offscreen ui_screenshot <prefs.js> <picture.png>.

#include <QApplication>
#include <QItemSelectionModel>
#include <QTest>
#include <QTreeView>

#include "tests/support/frozen_clock.h"
#include "tests/ui/scripted_dialogs.h"
#include "ui/FormUnitMain.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  if (argc != 3) return 2;
  quenmarch::test::ScriptedDialogs dialogs;
  const quenmarch::test::FrozenClock clock({2024, 3, 5, 14, 7, 9});
  quenmarch::TformMain window(dialogs, clock);
  if (!window.OpenPreferences(argv[1])) return 1;
  window.show();
  window.activateWindow();
  if (!QTest::qWaitForWindowExposed(&window)) return 1;
  auto* list = window.findChild<QTreeView*>(QStringLiteral("lvAccounts"));
  list->setFocus();
  list->selectionModel()->setCurrentIndex(
      list->model()->index(2, 0), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
  QTest::keyClick(list, Qt::Key_Up, Qt::AltModifier);
  QTest::qWait(500);
  return window.grab().save(QString::fromLocal8Bit(argv[2])) ? 0 : 1;
}
