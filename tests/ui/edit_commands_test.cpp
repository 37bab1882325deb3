// The window's edit commands through real key events, buttons and menus: the
// moves, sort, undo and redo, their enabled states, the modified marker, and
// the question about an unsaved order.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <memory>
#include <string>
#include <vector>

#include "save/backup_file.h"
#include "save/profile_guard.h"
#include "tests/ui/window_fixture.h"

namespace quenmarch::test {
namespace {

using Rows = std::vector<std::string>;
// The fixture's rows: accounts 2, 4, 1, 5, 3 with the server names "Jürgen at
// home", "greta@example.com", "ada@example.org", "news.example.org", "Local Folders".
const Rows kLoaded{"2", "4", "1", "5", "3"};

struct Key {
  int key;
  Qt::KeyboardModifiers modifiers;
};

struct KeyCase {
  const char* name;
  int selected;
  std::vector<Key> keys;
  Rows rows;
  int selectedAfter;
  bool modified;
};

void PrintTo(const KeyCase& c, std::ostream* out) { *out << c.name; }

class EditKeys : public WindowTest, public ::testing::WithParamInterface<KeyCase> {};

// Real key clicks, which go through Qt's shortcut handling as the user's keys do.
TEST_P(EditKeys, DoWhatTheKeySays) {
  const KeyCase& c = GetParam();
  OpenWindowOnFixture("five_accounts/prefs.js");
  SelectRow(c.selected);
  for (const Key& key : c.keys)
    QTest::keyClick(&List(), static_cast<Qt::Key>(key.key), key.modifiers);
  EXPECT_EQ(Captions(), c.rows);
  EXPECT_EQ(SelectedRow(), c.selectedAfter);
  EXPECT_EQ(window_->isWindowModified(), c.modified);
}

constexpr auto kAlt = Qt::AltModifier;
constexpr auto kCtrl = Qt::ControlModifier;
const Qt::KeyboardModifiers kCtrlShift = Qt::ControlModifier | Qt::ShiftModifier;

INSTANTIATE_TEST_SUITE_P(
    Keys, EditKeys,
    ::testing::Values(
        KeyCase{"AltUp", 2, {{Qt::Key_Up, kAlt}}, {"2", "1", "4", "5", "3"}, 1, true},
        KeyCase{"AltDown", 2, {{Qt::Key_Down, kAlt}}, {"2", "4", "5", "1", "3"}, 3, true},
        KeyCase{"AltUpAtTheTop", 0, {{Qt::Key_Up, kAlt}}, kLoaded, 0, false},
        KeyCase{"AltDownAtTheBottom", 4, {{Qt::Key_Down, kAlt}}, kLoaded, 4, false},
        KeyCase{"CtrlUp", 1, {{Qt::Key_Up, kCtrl}}, {"4", "2", "1", "5", "3"}, 0, true},
        KeyCase{"AltHome", 3, {{Qt::Key_Home, kAlt}}, {"5", "2", "4", "1", "3"}, 0, true},
        KeyCase{"AltEnd", 1, {{Qt::Key_End, kAlt}}, {"2", "1", "5", "3", "4"}, 4, true},
        KeyCase{"AltHomeAtTheTop", 0, {{Qt::Key_Home, kAlt}}, kLoaded, 0, false},
        KeyCase{"CtrlHomeOnlyNavigates", 3, {{Qt::Key_Home, kCtrl}}, kLoaded, 0, false},
        KeyCase{"Undo", 2, {{Qt::Key_Down, kAlt}, {Qt::Key_Z, kCtrl}}, kLoaded, 2, false},
        KeyCase{"UndoSelectsTheRowItMoves",
                0,
                {{Qt::Key_End, kAlt}, {Qt::Key_Up, {}}, {Qt::Key_Z, kCtrl}},
                kLoaded,
                0,
                false},
        KeyCase{"RedoCtrlShiftZ",
                2,
                {{Qt::Key_Down, kAlt}, {Qt::Key_Z, kCtrl}, {Qt::Key_Z, kCtrlShift}},
                {"2", "4", "5", "1", "3"},
                3,
                true},
        KeyCase{"RedoCtrlY",
                2,
                {{Qt::Key_Home, kAlt}, {Qt::Key_Z, kCtrl}, {Qt::Key_Y, kCtrl}},
                {"1", "2", "4", "5", "3"},
                0,
                true},
        KeyCase{"UndoWithNothingToUndo", 2, {{Qt::Key_Z, kCtrl}}, kLoaded, 2, false},
        KeyCase{"DownAndBackIsUnmodified",
                1,
                {{Qt::Key_Down, kAlt}, {Qt::Key_Up, kAlt}},
                kLoaded,
                1,
                false},
        // Type-ahead looks at the server names, ignoring letter case.
        KeyCase{"TypeAheadOnServerName", 0, {{Qt::Key_L, {}}}, kLoaded, 4, false},
        KeyCase{"TypeAheadTwoLetters", 4, {{Qt::Key_G, {}}, {Qt::Key_R, {}}}, kLoaded, 1, false},
        KeyCase{"TypeAheadStartsBelowTheSelection", 0, {{Qt::Key_N, {}}}, kLoaded, 3, false}),
    [](const ::testing::TestParamInfo<KeyCase>& param) { return std::string(param.param.name); });

// A move reaches the view as one model change, not as a rebuilt list.
TEST_F(WindowTest, AMoveIsOneRowsMovedSignal) {
  OpenWindowOnFixture("five_accounts/prefs.js");
  QAbstractItemModel& model = *List().model();
  QSignalSpy moved(&model, &QAbstractItemModel::rowsMoved);
  QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
  QSignalSpy layout(&model, &QAbstractItemModel::layoutChanged);
  SelectRow(1);
  QTest::keyClick(&List(), Qt::Key_End, Qt::AltModifier);
  QTest::keyClick(&List(), Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(moved.count(), 2);
  EXPECT_EQ(reset.count(), 0);
  EXPECT_EQ(layout.count(), 0);
}

TEST_F(WindowTest, AHeldAltDownMovesOneStepPerRepeat) {
  OpenWindowOnFixture("five_accounts/prefs.js");
  SelectRow(0);
  for (const bool repeat : {false, true, true}) {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Down, Qt::AltModifier, QString(), repeat);
    QApplication::sendEvent(&List(), &press);
  }
  EXPECT_EQ(Captions(), (Rows{"4", "1", "5", "2", "3"}));
  EXPECT_EQ(SelectedRow(), 3);
  // Three moves, three steps to undo.
  for (int i = 0; i < 3; ++i) Action("aUndo").trigger();
  EXPECT_EQ(Captions(), kLoaded);
  EXPECT_FALSE(Action("aUndo").isEnabled());
}

TEST_F(WindowTest, ButtonsAreEnabledOnlyWhereTheyWouldDoSomething) {
  OpenWindowOnFixture("five_accounts/prefs.js");
  const auto enabled = [this] {
    std::string states;
    for (const char* name : {"aMoveUp", "aMoveDown", "aMoveToTop", "aMoveToBottom",
                             "aSortByServerName", "aUndo", "aRedo"}) {
      states += Action(name).isEnabled() ? '1' : '0';
    }
    return states;
  };
  EXPECT_EQ(enabled(), "0101100");  // the first row, selected by the load
  SelectRow(0);
  EXPECT_EQ(enabled(), "0101100");
  SelectRow(4);
  EXPECT_EQ(enabled(), "1010100");
  SelectRow(2);
  EXPECT_EQ(enabled(), "1111100");
  Action("aSortByServerName").trigger();
  EXPECT_EQ(Captions(), (Rows{"1", "4", "2", "3", "5"}));
  EXPECT_EQ(SelectedRow(), 0);  // the selection follows its account
  EXPECT_EQ(enabled(), "0101010");
  Action("aUndo").trigger();  // a sort is one step
  EXPECT_EQ(Captions(), kLoaded);
  EXPECT_EQ(SelectedRow(), 2);
  EXPECT_EQ(enabled(), "1111101");

  // Each button is its action, with an icon and a tool tip that names its keys.
  for (const char* name : {"aMoveUp", "aMoveDown", "aMoveToTop", "aMoveToBottom",
                           "aSortByServerName", "aUndo", "aRedo"}) {
    auto* button = qobject_cast<QToolButton*>(
        window_->findChild<QToolBar*>("toolbarMain")->widgetForAction(&Action(name)));
    ASSERT_NE(button, nullptr) << name;
    EXPECT_FALSE(button->icon().isNull()) << name;
    EXPECT_FALSE(button->toolTip().isEmpty()) << name;
  }
  EXPECT_TRUE(Action("aMoveToTop").toolTip().contains("Alt+Home"));
}

TEST_F(WindowTest, ButtonsMoveTheSelectedRowAndTabReachesThem) {
  OpenWindowOnFixture("five_accounts/prefs.js");
  SelectRow(3);
  auto* toolbar = window_->findChild<QToolBar*>("toolbarMain");
  QWidget* top = toolbar->widgetForAction(&Action("aMoveToTop"));
  QTest::mouseClick(top, Qt::LeftButton);
  EXPECT_EQ(Captions(), (Rows{"5", "2", "4", "1", "3"}));
  EXPECT_EQ(SelectedRow(), 0);

  // Tab walks from the list through the enabled buttons and back again.
  List().setFocus();
  std::vector<QWidget*> seen;
  for (int i = 0; i < 12 && (seen.empty() || QApplication::focusWidget() != &List()); ++i) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    seen.push_back(QApplication::focusWidget());
  }
  EXPECT_EQ(QApplication::focusWidget(), &List());
  EXPECT_NE(std::find(seen.begin(), seen.end(), toolbar->widgetForAction(&Action("aSave"))),
            seen.end());
  EXPECT_NE(std::find(seen.begin(), seen.end(), toolbar->widgetForAction(&Action("aMoveDown"))),
            seen.end());
  // Alt+Down on a button acts on the list's selection all the same.
  QTest::keyClick(toolbar->widgetForAction(&Action("aSave")), Qt::Key_Down, Qt::AltModifier);
  EXPECT_EQ(Captions(), (Rows{"2", "5", "4", "1", "3"}));
}

TEST_F(WindowTest, MenusAndContextMenuOfferTheCommands) {
  OpenWindowOnFixture("five_accounts/prefs.js");
  const auto names = [](const QMenu* menu) {
    QStringList list;
    for (const QAction* action : menu->actions()) {
      if (!action->isSeparator()) list.append(action->objectName());
    }
    return list;
  };
  EXPECT_EQ(names(window_->findChild<QMenu*>("mnuFile")),
            (QStringList{"aOpen", "aOpenProfileMenu", "aSave", "aRestoreBackup", "aQuit"}));
  EXPECT_EQ(names(window_->findChild<QMenu*>("mnuEdit")),
            (QStringList{"aUndo", "aRedo", "aMoveUp", "aMoveDown", "aMoveToTop", "aMoveToBottom",
                         "aSortByServerName", "aSetAsDefault", "aIdentities", "aOutgoingServers"}));
  EXPECT_EQ(names(window_->findChild<QMenu*>("mnuHelp")),
            (QStringList{"aStatusDetails", "aAbout"}));
  EXPECT_EQ(Action("aOpen").shortcut(), QKeySequence(QKeySequence::Open));
  EXPECT_EQ(Action("aQuit").shortcut(), QKeySequence(QStringLiteral("Ctrl+Q")));

  // A right click on a row selects it and offers the moves.
  const QRect cell = List().visualRect(List().model()->index(3, 1));
  QContextMenuEvent click(QContextMenuEvent::Mouse, cell.center(),
                          List().viewport()->mapToGlobal(cell.center()));
  QApplication::sendEvent(List().viewport(), &click);
  auto* rowMenu = window_->findChild<QMenu*>("mnuRow");
  ASSERT_TRUE(QTest::qWaitFor([rowMenu] { return rowMenu->isVisible(); }));
  EXPECT_EQ(SelectedRow(), 3);
  EXPECT_EQ(names(rowMenu), (QStringList{"aMoveUp", "aMoveDown", "aMoveToTop", "aMoveToBottom",
                                         "aSetAsDefault", "aIdentities"}));
  rowMenu->close();

  Action("aAbout").trigger();
  ASSERT_EQ(dialogs_.informations.size(), 1u);
  EXPECT_TRUE(dialogs_.informations[0].text.contains("1.0.0"));
  EXPECT_TRUE(dialogs_.informations[0].text.contains("MIT"));
  // The program's own icon draws (the built-in SVG needs Qt's SVG plugin).
  EXPECT_FALSE(window_->windowIcon().pixmap(32, 32).isNull());
}

// A drop goes through the model as the view hands it over: the dragged row's
// data, the row it lands before (-1 below the last row).
TEST_F(WindowTest, ADropMovesTheRowBetweenTwoRows) {
  OpenWindowOnFixture("five_accounts/prefs.js");
  QAbstractItemModel& model = *List().model();
  const struct {
    int from;
    int before;
    Rows rows;
  } drops[] = {
      {0, 3, {"4", "1", "2", "5", "3"}},   // between rows 2 and 3
      {4, 0, {"3", "4", "1", "2", "5"}},   // above the first row
      {1, -1, {"3", "1", "2", "5", "4"}},  // below the last row
      {2, 2, {"3", "1", "2", "5", "4"}},   // onto its own place: nothing
      {2, 3, {"3", "1", "2", "5", "4"}},   // just below itself: nothing
  };
  for (const auto& drop : drops) {
    SelectRow(drop.from);
    const std::unique_ptr<QMimeData> data(model.mimeData({model.index(drop.from, 0)}));
    model.dropMimeData(data.get(), Qt::MoveAction, drop.before, 0, {});
    EXPECT_EQ(Captions(), drop.rows) << drop.from << " before " << drop.before;
  }
  // Three moves; the view's "remove the source" after a move finds nothing to remove.
  EXPECT_FALSE(model.removeRows(0, 1));
  EXPECT_EQ(model.rowCount(), 5);
  Action("aUndo").trigger();
  EXPECT_EQ(Captions(), (Rows{"3", "4", "1", "2", "5"}));
  // Only the gaps between rows take a drop, and only a move.
  EXPECT_FALSE(model.flags(model.index(1, 0)).testFlag(Qt::ItemIsDropEnabled));
  EXPECT_TRUE(model.flags(model.index(1, 0)).testFlag(Qt::ItemIsDragEnabled));
  EXPECT_EQ(model.supportedDropActions(), Qt::MoveAction);
  EXPECT_EQ(List().dragDropMode(), QAbstractItemView::InternalMove);
  EXPECT_TRUE(List().showDropIndicator());
}

class UnsavedOrder : public WindowTest {
 protected:
  void SetUp() override {
    OpenWindowOnFixture("five_accounts/prefs.js");
    original_ = ReadBytes(PrefsPath());
  }
  void MoveOne() {
    SelectRow(0);
    QTest::keyClick(&List(), Qt::Key_Down, Qt::AltModifier);
    ASSERT_TRUE(window_->isWindowModified());
  }
  bool Saved() const { return ReadBytes(PrefsPath()) != original_; }

  std::string original_;
};

TEST_F(UnsavedOrder, CloseAsksNothingWithoutChanges) {
  EXPECT_TRUE(window_->close());
  EXPECT_TRUE(dialogs_.saveQuestions.empty());
}

TEST_F(UnsavedOrder, CloseAsksAndFollowsTheAnswer) {
  const struct {
    const char* name;
    UnsavedAnswer answer;
    bool closed;
    bool saved;
  } cases[] = {
      {"Cancel", UnsavedAnswer::kCancel, false, false},
      {"Discard", UnsavedAnswer::kDiscard, true, false},
      {"Save", UnsavedAnswer::kSave, true, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    window_->show();
    WriteBytes(PrefsPath(), original_);
    dialogs_.saveQuestions.clear();
    dialogs_.saveChoices = {c.answer};
    if (!window_->isWindowModified()) MoveOne();

    EXPECT_EQ(window_->close(), c.closed);

    ASSERT_EQ(dialogs_.saveQuestions.size(), 1u);
    EXPECT_EQ(dialogs_.saveQuestions[0].text, "Save the new account order?");
    EXPECT_EQ(Saved(), c.saved);
    EXPECT_EQ(window_->isWindowModified(), !c.saved);
  }
}

TEST_F(UnsavedOrder, ASaveThatDoesNotHappenKeepsTheWindowOpen) {
  // Thunderbird's user.js would override the order; the user cancels the save.
  WriteBytes(Folder() + "/user.js", "user_pref(\"mail.accountmanager.accounts\", \"account1\");\n");
  MoveOne();
  dialogs_.saveChoices = {UnsavedAnswer::kSave};
  dialogs_.continueAnswers = {false};
  EXPECT_FALSE(window_->close());
  EXPECT_FALSE(Saved());
  EXPECT_TRUE(window_->isWindowModified());
}

TEST_F(UnsavedOrder, QuitByKeyAsksToo) {
  MoveOne();
  dialogs_.saveChoices = {UnsavedAnswer::kCancel};
  QTest::keyClick(&List(), Qt::Key_Q, Qt::ControlModifier);
  EXPECT_EQ(dialogs_.saveQuestions.size(), 1u);
  EXPECT_TRUE(window_->isVisible());
  dialogs_.saveChoices = {UnsavedAnswer::kDiscard};
  QTest::keyClick(&List(), Qt::Key_Q, Qt::ControlModifier);
  EXPECT_FALSE(window_->isVisible());
  EXPECT_FALSE(Saved());
}

TEST_F(UnsavedOrder, OpenAsksFirstAndCancelKeepsEverything) {
  MoveOne();
  dialogs_.saveChoices = {UnsavedAnswer::kCancel};
  QTest::keyClick(&List(), Qt::Key_O, Qt::ControlModifier);
  EXPECT_EQ(dialogs_.saveQuestions.size(), 1u);
  EXPECT_TRUE(dialogs_.proposedFiles.empty());  // no open dialog after Cancel
  EXPECT_EQ(Captions(), (Rows{"4", "2", "1", "5", "3"}));
}

// Save marks the order saved and says where the backup went; the history stays,
// so stepping back makes the window modified again.
TEST_F(UnsavedOrder, SaveByCtrlSReportsTheBackupAndKeepsTheHistory) {
  MoveOne();
  QTest::keyClick(&List(), Qt::Key_S, Qt::ControlModifier);
  EXPECT_TRUE(Saved());
  EXPECT_FALSE(window_->isWindowModified());
  // The whole path where the bar is too narrow for it is in the tool tip.
  const std::string backup = BackupFileName(PrefsPath(), kSaveTime);
  const QString status = window_->statusBar()->currentMessage();
  EXPECT_TRUE(status.contains(QString::fromStdString(backup.substr(backup.rfind('/') + 1))))
      << status.toStdString();
  EXPECT_TRUE(window_->statusBar()->toolTip().contains(QString::fromStdString(backup)));
  EXPECT_TRUE(Action("aUndo").isEnabled());
  QTest::keyClick(&List(), Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(Captions(), kLoaded);
  EXPECT_TRUE(window_->isWindowModified());
  EXPECT_TRUE(window_->statusBar()->currentMessage().isEmpty());
  // Closing now asks, as the saved order differs from the rows.
  dialogs_.saveChoices = {UnsavedAnswer::kDiscard};
  EXPECT_TRUE(window_->close());
  EXPECT_EQ(dialogs_.saveQuestions.size(), 1u);
}

}  // namespace
}  // namespace quenmarch::test
