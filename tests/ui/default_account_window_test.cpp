// The default account in the window: its marker, the markers of accounts
// Thunderbird does not show, the report of skipped entries, and Set as Default
// through the context menu's keys, saved.

#include <gtest/gtest.h>

#include <QApplication>
#include <QContextMenuEvent>
#include <QFont>
#include <QIcon>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QTest>
#include <string>

#include "tests/ui/window_fixture.h"

namespace quenmarch::test {
namespace {

// 2 Local Folders (named as the default), 1 imap, 3 pop3 (not in the order), and
// an order entry with no account.
const std::string kPrefs =
    "user_pref(\"mail.account.account1.server\", \"server1\");\n"
    "user_pref(\"mail.account.account2.server\", \"server2\");\n"
    "user_pref(\"mail.account.account3.server\", \"server3\");\n"
    "user_pref(\"mail.accountmanager.accounts\", \"account2,account1,account9\");\n"
    "user_pref(\"mail.accountmanager.defaultaccount\", \"account2\");\n"
    "user_pref(\"mail.server.server1.name\", \"Work\");\n"
    "user_pref(\"mail.server.server1.type\", \"imap\");\n"
    "user_pref(\"mail.server.server2.name\", \"Local Folders\");\n"
    "user_pref(\"mail.server.server2.type\", \"none\");\n"
    "user_pref(\"mail.server.server3.name\", \"Home\");\n"
    "user_pref(\"mail.server.server3.type\", \"pop3\");\n";

class DefaultAccountWindow : public WindowTest {
 protected:
  void SetUp() override { OpenWindowOn(kPrefs); }

  QVariant Cell(int row, int role) const { return List().model()->index(row, 0).data(role); }
  bool Marked(int row) const { return !Cell(row, Qt::DecorationRole).isNull(); }
  bool Bold(int row) const { return Cell(row, Qt::FontRole).value<QFont>().bold(); }
  QString Tip(int row) const { return Cell(row, Qt::ToolTipRole).toString(); }

  // Right-clicks the row and presses the menu's access key for Set as Default.
  void SetAsDefaultFromContextMenu(int row) {
    const QRect cell = List().visualRect(List().model()->index(row, 1));
    QContextMenuEvent click(QContextMenuEvent::Mouse, cell.center(),
                            List().viewport()->mapToGlobal(cell.center()));
    QApplication::sendEvent(List().viewport(), &click);
    auto* menu = window_->findChild<QMenu*>("mnuRow");
    ASSERT_TRUE(QTest::qWaitFor([menu] { return menu->isVisible(); }));
    QTest::keyClick(menu, Qt::Key_F);
    ASSERT_TRUE(QTest::qWaitFor([menu] { return !menu->isVisible(); }));
  }
};

TEST_F(DefaultAccountWindow, MarksTheDefaultTheHiddenAccountAndReportsSkippedEntries) {
  ASSERT_EQ(Captions(), (std::vector<std::string>{"2", "1", "3"}));
  // Local Folders cannot be the default: Thunderbird uses account1, marked so.
  EXPECT_FALSE(Marked(0));
  EXPECT_TRUE(Marked(1));
  EXPECT_TRUE(Bold(1));
  EXPECT_FALSE(Bold(0));
  // Pinned at load, so that a new order keeps it.
  EXPECT_EQ(Tip(1), "Default account");
  EXPECT_TRUE(Marked(2));
  EXPECT_FALSE(Bold(2));
  EXPECT_EQ(Tip(2),
            "Thunderbird does not show this account now; saving adds it to the account order.");
  EXPECT_EQ(Tip(0), "2");

  EXPECT_EQ(window_->statusBar()->currentMessage(),
            "Thunderbird skips 1 entry of the stored account order; point here for details.");
  EXPECT_EQ(window_->statusBar()->toolTip(),
            "The account order names \"account9\", which has no mail.account.account9.server "
            "line; Thunderbird skips it.");
  // The same text from the menu, for who cannot point at the status bar.
  ASSERT_TRUE(Action("aStatusDetails").isEnabled());
  Action("aStatusDetails").trigger();
  ASSERT_EQ(dialogs_.informations.size(), 1U);
  EXPECT_EQ(dialogs_.informations[0].text, window_->statusBar()->toolTip());

  // Crossing menu items without a status tip leaves the report as it was.
  auto* edit = window_->findChild<QMenu*>("mnuEdit");
  ASSERT_NE(edit, nullptr);
  edit->popup(window_->mapToGlobal(QPoint(0, 0)));
  ASSERT_TRUE(QTest::qWaitFor([edit] { return edit->isVisible(); }));
  // What a menu item sends as the pointer crosses it, to the menu bar that
  // opened the menu (offscreen has no hover).
  QStatusTipEvent tip{QString()};
  QApplication::sendEvent(window_->menuBar(), &tip);
  edit->hide();
  EXPECT_EQ(window_->statusBar()->currentMessage(),
            "Thunderbird skips 1 entry of the stored account order; point here for details.");

  // The mark stays with account1 when account3 moves above it.
  SelectRow(2);
  QTest::keyClick(&List(), Qt::Key_Home, Qt::AltModifier);
  ASSERT_EQ(Captions(), (std::vector<std::string>{"3", "2", "1"}));
  EXPECT_FALSE(Bold(0));
  EXPECT_TRUE(Bold(2));
}

TEST_F(DefaultAccountWindow, SetAsDefaultIsOneUndoableStepThatSaveWrites) {
  QAction& setAsDefault = Action("aSetAsDefault");
  SelectRow(0);
  EXPECT_FALSE(setAsDefault.isEnabled());  // Local Folders
  SelectRow(2);
  EXPECT_TRUE(setAsDefault.isEnabled());

  SetAsDefaultFromContextMenu(2);
  EXPECT_TRUE(Bold(2));
  EXPECT_EQ(Tip(2),
            "Default account\nThunderbird does not show this account now; saving adds it to the "
            "account order.");
  EXPECT_TRUE(window_->isWindowModified());
  EXPECT_FALSE(setAsDefault.isEnabled());  // already the default

  QTest::keyClick(&List(), Qt::Key_Z, Qt::ControlModifier);
  EXPECT_TRUE(Bold(1));
  EXPECT_FALSE(window_->isWindowModified());
  QTest::keyClick(&List(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_TRUE(Bold(2));

  PressAltS();
  std::string expected = kPrefs;
  for (std::size_t at = 0; (at = expected.find('\n', at)) != std::string::npos; at += 2) {
    expected.replace(at, 1, "\r\n");
  }
  const auto replace = [&expected](const std::string& from, const std::string& to) {
    expected.replace(expected.find(from), from.size(), to);
  };
  replace("\"account2,account1,account9\"", "\"account2,account1,account3\"");
  replace("\"mail.accountmanager.defaultaccount\", \"account2\"",
          "\"mail.accountmanager.defaultaccount\", \"account3\"");
  EXPECT_EQ(ReadBytes(PrefsPath()), expected);
  EXPECT_FALSE(window_->isWindowModified());
  EXPECT_TRUE(window_->statusBar()->currentMessage().startsWith("Saved "));
  EXPECT_TRUE(window_->statusBar()->toolTip().startsWith(
      QString::fromStdString("Saved \"" + PrefsPath() + "\"")));
  EXPECT_TRUE(dialogs_.errors.empty());
}

// Account 4 has no server line: Thunderbird skips it, whatever the order says.
TEST_F(DefaultAccountWindow, ASkippedRowShowsWhyAndASaveClearsTheNotShownMark) {
  OpenWindowOn(kPrefs + "user_pref(\"mail.account.account4.identities\", \"id1\");\n");
  ASSERT_EQ(Captions(), (std::vector<std::string>{"2", "1", "3", "4"}));
  EXPECT_TRUE(Marked(3));
  EXPECT_EQ(Tip(3),
            "Thunderbird skips this account: the file has no mail.account.account4.server line.\n"
            "Thunderbird does not show this account now; saving adds it to the account order.");
  const qint64 notShownIcon = Cell(2, Qt::DecorationRole).value<QIcon>().cacheKey();
  EXPECT_NE(Cell(3, Qt::DecorationRole).value<QIcon>().cacheKey(), notShownIcon);

  SelectRow(1);
  QTest::keyClick(&List(), Qt::Key_Home, Qt::AltModifier);
  PressAltS();
  ASSERT_EQ(Captions(), (std::vector<std::string>{"1", "2", "3", "4"}));
  EXPECT_FALSE(Marked(2));  // the order names account3 now
  EXPECT_EQ(Tip(2), "3");
  EXPECT_TRUE(Marked(3));
  EXPECT_EQ(Tip(3),
            "Thunderbird skips this account: the file has no mail.account.account4.server line.");
}

}  // namespace
}  // namespace quenmarch::test
