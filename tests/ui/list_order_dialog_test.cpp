// Edit > Identities... and Edit > Outgoing Servers...: the modal dialogs opened
// from the window's actions, driven with real key events, buttons and drops;
// the file they save and the main list read again after it.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QItemSelectionModel>
#include <QLabel>
#include <QMimeData>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeView>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "tests/ui/window_fixture.h"

namespace quenmarch::test {
namespace {

using Cells = std::vector<std::string>;

// Kept apart from the other lines so that a test can expect the whole file with just this one
// replaced.
const std::string kIdentities =
    "user_pref(\"mail.account.account1.identities\", \"id1,id2,id3\");\r\n";

// Account 1 (Alpha, three identities), account 2 (Bravo, one); three outgoing
// servers, the second the default.
std::string Prefs(const std::string& identities = kIdentities) {
  // Each line ends in CRLF, and the tests compare the saved file byte for byte, so a save that
  // changed the line ends would fail. Identity id4 has an address but no full name. In
  // "J\xC3\xBCrgen" the escape ends by itself before the "r", which is no hexadecimal digit.
  return identities +
         "user_pref(\"mail.account.account1.server\", \"server1\");\r\n"
         "user_pref(\"mail.account.account2.identities\", \"id4\");\r\n"
         "user_pref(\"mail.account.account2.server\", \"server2\");\r\n"
         "user_pref(\"mail.accountmanager.accounts\", \"account1,account2\");\r\n"
         "user_pref(\"mail.identity.id1.fullName\", \"Ann Lee\");\r\n"
         "user_pref(\"mail.identity.id1.useremail\", \"ann@example.invalid\");\r\n"
         "user_pref(\"mail.identity.id2.fullName\", \"Ann Work\");\r\n"
         "user_pref(\"mail.identity.id2.useremail\", \"ann@work.invalid\");\r\n"
         "user_pref(\"mail.identity.id3.fullName\", \"J\xC3\xBCrgen\");\r\n"
         "user_pref(\"mail.identity.id3.useremail\", \"j@example.invalid\");\r\n"
         "user_pref(\"mail.identity.id4.useremail\", \"bob@example.invalid\");\r\n"
         "user_pref(\"mail.server.server1.name\", \"Alpha\");\r\n"
         "user_pref(\"mail.server.server1.type\", \"imap\");\r\n"
         "user_pref(\"mail.server.server2.name\", \"Bravo\");\r\n"
         "user_pref(\"mail.server.server2.type\", \"pop3\");\r\n"
         "user_pref(\"mail.smtp.defaultserver\", \"smtp2\");\r\n"
         "user_pref(\"mail.smtpserver.smtp1.hostname\", \"smtp.example.invalid\");\r\n"
         "user_pref(\"mail.smtpserver.smtp2.hostname\", \"smtp.work.invalid\");\r\n"
         "user_pref(\"mail.smtpserver.smtp3.hostname\", \"smtp.other.invalid\");\r\n"
         "user_pref(\"mail.smtpservers\", \"smtp1,smtp2,smtp3\");\r\n";
}

// The line of kIdentities with other keys: "id2,id3,id1" gives what the file holds after the first
// identity has moved to the end.
std::string Identities(const std::string& keys) {
  return "user_pref(\"mail.account.account1.identities\", \"" + keys + "\");\r\n";
}

// A modal dialog blocks the code that opens it, so the tests hand their steps to RunDialog as a
// callback and check the file and the main list after it returns.
class ListDialogTest : public WindowTest {
 protected:
  // Triggers the action and runs `body` on the dialog it opens; whatever the
  // body leaves open is closed after it, so a failure cannot hang the test.
  bool RunDialog(const char* actionName, const std::function<void(QDialog&)>& body) {
    bool opened = false;
    // Queued before the trigger, the callback fires inside the dialog's event loop. It may use
    // locals by reference because the trigger returns only after the dialog has closed. If no
    // modal dialog is up, `opened` stays false and the caller's check fails.
    QTimer::singleShot(0, [&] {
      auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
      if (dialog == nullptr) return;
      opened = true;
      // Qt matches window shortcuts only in the active window, so keys such as Ctrl+S sent any
      // earlier could be lost.
      EXPECT_TRUE(QTest::qWaitForWindowActive(dialog));
      // The list has the keyboard focus once the dialog is active.
      EXPECT_TRUE(QTest::qWaitFor([dialog] { return Entries(*dialog).hasFocus(); }));
      body(*dialog);
      if (dialog->isVisible()) dialog->done(QDialog::Rejected);
    });
    Action(actionName).trigger();
    return opened;
  }
  static QTreeView& Entries(QDialog& dialog) {
    auto* list = dialog.findChild<QTreeView*>(QStringLiteral("lvEntries"));
    EXPECT_NE(list, nullptr);
    return *list;
  }
  // Each row's first cell, "*" after the default.
  static Cells FirstCells(QDialog& dialog) {
    Cells cells;
    const QAbstractItemModel& model = *Entries(dialog).model();
    for (int row = 0; row < model.rowCount(); ++row) {
      const QModelIndex cell = model.index(row, 0);
      // The default is recognised by its bold font. A cell without a font of its own yields a
      // default QFont, which is not bold, and so gets no star.
      cells.push_back(cell.data().toString().toStdString() +
                      (cell.data(Qt::FontRole).value<QFont>().bold() ? "*" : ""));
    }
    return cells;
  }
  static QPushButton& Button(QDialog& dialog, const char* name) {
    auto* button = dialog.findChild<QPushButton*>(QString::fromLatin1(name));
    EXPECT_NE(button, nullptr) << name;
    return *button;
  }
  // Column 3 of the main list is the Identities column.
  std::string MainIdentities(int row) const {
    return List().model()->index(row, 3).data().toString().toStdString();
  }
};

struct Key {
  Qt::Key key;
  Qt::KeyboardModifiers modifiers;
};

// Each case opens a new dialog on the same file and leaves it with Discard, so no case builds on
// the moves of the one before.
TEST_F(ListDialogTest, TheKeysMoveUndoAndRedo) {
  constexpr auto kAlt = Qt::AltModifier;
  constexpr auto kCtrl = Qt::ControlModifier;
  // The star is on the first row in every case: the default identity is whichever comes first, so
  // a move to or from the top changes it. Ctrl+Up on row 2 only swaps the last two and leaves "Ann
  // Lee" the default. Undoing the only move brings back the order in the file, and the dialog
  // counts as unmodified again.
  const struct {
    const char* name;
    int selected;
    std::vector<Key> keys;
    Cells cells;
    bool modified;
  } cases[] = {
      {"Alt+Down", 0, {{Qt::Key_Down, kAlt}}, {"Ann Work*", "Ann Lee", "J\xC3\xBCrgen"}, true},
      {"Ctrl+Up", 2, {{Qt::Key_Up, kCtrl}}, {"Ann Lee*", "J\xC3\xBCrgen", "Ann Work"}, true},
      {"Alt+Home", 2, {{Qt::Key_Home, kAlt}}, {"J\xC3\xBCrgen*", "Ann Lee", "Ann Work"}, true},
      {"Alt+End, then Ctrl+Z",
       0,
       {{Qt::Key_End, kAlt}, {Qt::Key_Z, kCtrl}},
       {"Ann Lee*", "Ann Work", "J\xC3\xBCrgen"},
       false},
      {"Ctrl+Z, then Ctrl+Y",
       0,
       {{Qt::Key_End, kAlt}, {Qt::Key_Z, kCtrl}, {Qt::Key_Y, kCtrl}},
       {"Ann Work*", "J\xC3\xBCrgen", "Ann Lee"},
       true},
      {"Ctrl+Shift+Z redoes too",
       0,
       {{Qt::Key_End, kAlt}, {Qt::Key_Z, kCtrl}, {Qt::Key_Z, kCtrl | Qt::ShiftModifier}},
       {"Ann Work*", "J\xC3\xBCrgen", "Ann Lee"},
       true},
  };
  OpenWindowOn(Prefs());
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SelectRow(0);
    EXPECT_TRUE(RunDialog("aIdentities", [&](QDialog& dialog) {
      // "[*]" is Qt's placeholder for the modified mark; windowTitle() returns it as written,
      // whether or not the dialog is modified.
      EXPECT_EQ(dialog.windowTitle().toStdString(), "Identities of \"Alpha\"[*]");
      QTreeView& list = Entries(dialog);
      // The Rows flag selects the whole row, as a click would, and not just the cell in column 0.
      list.selectionModel()->setCurrentIndex(
          list.model()->index(c.selected, 0),
          QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
      for (const Key& key : c.keys) QTest::keyClick(&list, key.key, key.modifiers);
      EXPECT_EQ(FirstCells(dialog), c.cells);
      EXPECT_EQ(dialog.isWindowModified(), c.modified);
      // Closed without saving: the answer Discard.
      dialogs_.saveChoices = {UnsavedAnswer::kDiscard};
      QTest::keyClick(&list, Qt::Key_Escape);
      EXPECT_FALSE(dialog.isVisible());
    }));
  }
  // After all the moves and Discards the file is still the same, byte for byte.
  EXPECT_EQ(ReadBytes(PrefsPath()), Prefs());
}

// Ctrl+S saves the identities; the main list's Identities column then shows the
// new order, and the account order arranged in the window stays, unsaved.
TEST_F(ListDialogTest, SaveWritesTheOrderAndTheMainListShowsIt) {
  OpenWindowOn(Prefs());
  SelectRow(0);
  QTest::keyClick(&List(), Qt::Key_Down, Qt::AltModifier);  // Alpha below Bravo
  ASSERT_TRUE(window_->isWindowModified());
  ASSERT_EQ(SelectedRow(), 1);
  // Alpha is in row 1 by now, so this is the text of its identities before the dialog changes
  // them.
  const std::string before = MainIdentities(1);
  EXPECT_TRUE(RunDialog("aIdentities", [&](QDialog& dialog) {
    QTreeView& list = Entries(dialog);
    EXPECT_FALSE(Button(dialog, "btnSave").isEnabled());
    // Takes id1 from the top to the end: id1,id2,id3 becomes id2,id3,id1.
    QTest::keyClick(&list, Qt::Key_End, Qt::AltModifier);
    EXPECT_TRUE(Button(dialog, "btnSave").isEnabled());
    QTest::keyClick(&list, Qt::Key_S, Qt::ControlModifier);
    EXPECT_FALSE(dialog.isWindowModified());
    EXPECT_FALSE(Button(dialog, "btnSave").isEnabled());
    auto* status = dialog.findChild<QLabel*>(QStringLiteral("lblStatus"));
    // A failed ASSERT leaves only this callback; RunDialog then closes the dialog and the test
    // goes on.
    ASSERT_NE(status, nullptr);
    EXPECT_TRUE(status->text().startsWith(QStringLiteral("Saved \"")));
    // Nothing asked on closing: the order is saved.
    QTest::keyClick(&list, Qt::Key_Escape);
    EXPECT_FALSE(dialog.isVisible());
  }));
  EXPECT_TRUE(dialogs_.saveQuestions.empty());
  EXPECT_TRUE(dialogs_.errors.empty());
  // Only the identities line differs. The accounts line still reads "account1,account2", although
  // the window shows Bravo first: saving in the dialog does not write the window's pending order.
  EXPECT_EQ(ReadBytes(PrefsPath()), Prefs(Identities("id2,id3,id1")));
  EXPECT_EQ(Captions(), (std::vector<std::string>{"2", "1"}));
  EXPECT_TRUE(window_->isWindowModified());
  EXPECT_NE(MainIdentities(1), before);
  // rfind with position 0 looks only at the start of the text, so this is a test for a prefix; the
  // cell begins with a quotation mark.
  EXPECT_EQ(MainIdentities(1).rfind("\"Ann Work", 0), 0U) << MainIdentities(1);
}

TEST_F(ListDialogTest, TheCommandsAreOfferedWhereTheyWouldDoSomething) {
  OpenWindowOn(Prefs());
  SelectRow(1);  // Bravo: one identity
  // A single identity has no order to change.
  EXPECT_FALSE(Action("aIdentities").isEnabled());
  EXPECT_TRUE(Action("aOutgoingServers").isEnabled());
  SelectRow(0);
  EXPECT_TRUE(Action("aIdentities").isEnabled());
  EXPECT_TRUE(RunDialog("aOutgoingServers", [&](QDialog& dialog) {
    EXPECT_EQ(dialog.windowTitle().toStdString(), "Outgoing Servers[*]");
    EXPECT_EQ(FirstCells(dialog),
              (Cells{"smtp.example.invalid", "smtp.work.invalid*", "smtp.other.invalid"}));
    // The first row is selected: it can only go down, and it is no default.
    EXPECT_FALSE(Button(dialog, "btnMoveUp").isEnabled());
    EXPECT_TRUE(Button(dialog, "btnMoveToBottom").isEnabled());
    EXPECT_FALSE(Button(dialog, "btnUndo").isEnabled());
    // Moves the default mark from smtp2 to smtp1 and leaves the order alone. Unlike identities,
    // outgoing servers have a default that does not depend on their position.
    Button(dialog, "btnSetAsDefault").click();
    EXPECT_EQ(FirstCells(dialog),
              (Cells{"smtp.example.invalid*", "smtp.work.invalid", "smtp.other.invalid"}));
    EXPECT_FALSE(Button(dialog, "btnSetAsDefault").isEnabled());
    EXPECT_TRUE(Button(dialog, "btnUndo").isEnabled());
    // A drop below the last row.
    QAbstractItemModel& model = *Entries(dialog).model();
    // mimeData() hands its object over to the caller, so it is held in a unique_ptr.
    const std::unique_ptr<QMimeData> data(model.mimeData({model.index(0, 0)}));
    // Row -1 names no row to insert before, and the model appends. The first server goes to the
    // end and takes its default mark along.
    EXPECT_TRUE(model.dropMimeData(data.get(), Qt::MoveAction, -1, 0, {}));
    EXPECT_EQ(FirstCells(dialog),
              (Cells{"smtp.work.invalid", "smtp.other.invalid", "smtp.example.invalid*"}));
    // Close asks; Cancel keeps the dialog, Save writes and closes.
    dialogs_.saveChoices = {UnsavedAnswer::kCancel, UnsavedAnswer::kSave};
    Button(dialog, "btnClose").click();
    EXPECT_TRUE(dialog.isVisible());
    Button(dialog, "btnClose").click();
    EXPECT_FALSE(dialog.isVisible());
  }));
  ASSERT_EQ(dialogs_.saveQuestions.size(), 2U);
  EXPECT_EQ(dialogs_.saveQuestions[0].text.toStdString(),
            "Save the new order of the outgoing servers?");
  const std::string saved = ReadBytes(PrefsPath());
  // The order and the default are separate preferences, and one Save has to write both.
  EXPECT_NE(saved.find("\"mail.smtpservers\", \"smtp2,smtp3,smtp1\""), std::string::npos);
  EXPECT_NE(saved.find("\"mail.smtp.defaultserver\", \"smtp1\""), std::string::npos);
  // The account order was never touched, so reading the file again leaves the main window
  // unmodified.
  EXPECT_FALSE(window_->isWindowModified());
}

}  // namespace
}  // namespace quenmarch::test
