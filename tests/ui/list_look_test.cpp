// How the account list looks while the user works on it: its rows' height, the
// selection while a menu or a box is open, the drop line of a drag.

#include <gtest/gtest.h>

#include <QApplication>
#include <QContextMenuEvent>
#include <QImage>
#include <QMenu>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <string>

#include "tests/ui/window_fixture.h"
#include "ui/account_list_view.h"

namespace quenmarch::test {
namespace {

// Local Folders first (no mark), then the default account1 (marked), then
// account3, which the order leaves out (marked).
const std::string kPrefs =
    "user_pref(\"mail.account.account1.server\", \"server1\");\n"
    "user_pref(\"mail.account.account2.server\", \"server2\");\n"
    "user_pref(\"mail.account.account3.server\", \"server3\");\n"
    "user_pref(\"mail.account.account4.server\", \"server4\");\n"
    "user_pref(\"mail.accountmanager.accounts\", \"account2,account1,account4\");\n"
    "user_pref(\"mail.accountmanager.defaultaccount\", \"account1\");\n"
    "user_pref(\"mail.server.server1.name\", \"Work\");\n"
    "user_pref(\"mail.server.server2.name\", \"Local Folders\");\n"
    "user_pref(\"mail.server.server2.type\", \"none\");\n"
    "user_pref(\"mail.server.server3.name\", \"Home\");\n"
    "user_pref(\"mail.server.server4.name\", \"Club\");\n";

class ListLook : public WindowTest {
 protected:
  void SetUp() override { OpenWindowOn(kPrefs); }

  std::vector<int> RowHeights() const {
    std::vector<int> heights;
    for (int row = 0; row < RowCount(); ++row) {
      heights.push_back(List().visualRect(List().model()->index(row, 0)).height());
    }
    return heights;
  }

  // The colour in the middle of the row's Server Name cell, left of its text.
  QColor CellColour(int row) const {
    const QImage image = List().viewport()->grab().toImage();
    const QRect cell = List().visualRect(List().model()->index(row, 1));
    return image.pixelColor(cell.left() + 2, cell.center().y());
  }
  QColor Base() const { return List().palette().color(QPalette::Base); }
};

TEST_F(ListLook, EveryRowKeepsOneHeightThatFitsTheMarksWhateverRowIsFirst) {
  ASSERT_EQ(Captions(), (std::vector<std::string>{"2", "1", "4", "3"}));
  const std::vector<int> before = RowHeights();
  const int height = before.front();
  EXPECT_EQ(before, std::vector<int>(4, height));
  // A mark and a gap above and below it: the marks of two rows never touch.
  EXPECT_GE(height, AccountListView::kMarkSize + 2 * AccountListView::kMarkGap);
  EXPECT_EQ(List().iconSize(), QSize(AccountListView::kMarkSize, AccountListView::kMarkSize));

  // The marked default account becomes the first row, then the unmarked one again.
  SelectRow(1);
  QTest::keyClick(&List(), Qt::Key_Up, Qt::AltModifier);
  ASSERT_EQ(Captions(), (std::vector<std::string>{"1", "2", "4", "3"}));
  EXPECT_EQ(RowHeights(), before);
  QTest::keyClick(&List(), Qt::Key_Z, Qt::ControlModifier);
  ASSERT_EQ(Captions(), (std::vector<std::string>{"2", "1", "4", "3"}));
  EXPECT_EQ(RowHeights(), before);
}

using ListBeforeAnyFocusEvent = WindowTest;

// Without a window manager an X server sends the window no focus event until
// it is clicked; the keys reach the list all the same and act on its selection.
TEST_F(ListBeforeAnyFocusEvent, ShowsTheSelectedRow) {
  WriteBytes(PrefsPath(), kPrefs);
  ASSERT_TRUE(window_->OpenPreferences(PrefsPath()));
  ASSERT_EQ(SelectedRow(), 0);
  const QImage image = List().viewport()->grab().toImage();
  const QRect cell = List().visualRect(List().model()->index(0, 1));
  EXPECT_NE(image.pixelColor(cell.left() + 2, cell.center().y()),
            List().palette().color(QPalette::Base));
}

TEST_F(ListLook, TheSelectedRowStaysInSightWhileAMenuOrABoxIsOpen) {
  SelectRow(2);
  const QColor selected = CellColour(2);
  ASSERT_NE(selected, Base());

  // The row's context menu, from a right click.
  const QPoint point = List().visualRect(List().model()->index(2, 1)).center();
  QContextMenuEvent click(QContextMenuEvent::Mouse, point, List().viewport()->mapToGlobal(point));
  QApplication::sendEvent(List().viewport(), &click);
  auto* rowMenu = window_->findChild<QMenu*>(QStringLiteral("mnuRow"));
  ASSERT_TRUE(QTest::qWaitFor([rowMenu] { return rowMenu->isVisible(); }));
  EXPECT_NE(CellColour(2), Base());
  QTest::keyClick(rowMenu, Qt::Key_Escape);
  ASSERT_TRUE(QTest::qWaitFor([rowMenu] { return !rowMenu->isVisible(); }));

  // The Edit menu, from its access key.
  QTest::keyClick(&List(), Qt::Key_E, Qt::AltModifier);
  auto* edit = window_->findChild<QMenu*>(QStringLiteral("mnuEdit"));
  ASSERT_TRUE(QTest::qWaitFor([edit] { return edit->isVisible(); }));
  EXPECT_NE(CellColour(2), Base());
  QTest::keyClick(edit, Qt::Key_Escape);
  ASSERT_TRUE(QTest::qWaitFor([edit] { return !edit->isVisible(); }));

  // A box: the window is inactive, the row in the paler inactive highlight.
  QColor whileBoxOpen;
  QMessageBox box(QMessageBox::Information, QStringLiteral("Box"), QStringLiteral("Text"),
                  QMessageBox::Ok, window_.get());
  QTimer::singleShot(0, &box, [&] {
    if (QTest::qWaitFor([this] { return !window_->isActiveWindow(); })) {
      whileBoxOpen = CellColour(2);
    }
    box.accept();
  });
  box.exec();
  EXPECT_TRUE(whileBoxOpen.isValid());
  EXPECT_NE(whileBoxOpen, Base());
  EXPECT_EQ(whileBoxOpen, List().palette().color(QPalette::Inactive, QPalette::Highlight));
  EXPECT_NE(whileBoxOpen, List().palette().color(QPalette::Active, QPalette::Highlight));
  EXPECT_EQ(SelectedRow(), 2);
}

}  // namespace
}  // namespace quenmarch::test
