/*
 * Drives the real main window through the shared fixture and checks its component tree, columns,
 * cell data, selection painting and a failed open. Four of the tests first load a preferences file
 * through an OpenWindowOn call, which also shows the window and gives the list the focus that keys
 * and selection colours depend on. The first and last tests start from a window with nothing
 * loaded. Widths and colours are compared with values read from the live widgets, so they hold for
 * different frames and palettes.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHeaderView>
#include <QImage>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <QTreeView>

#include "tests/ui/window_fixture.h"
#include "ui/application_title.h"

namespace quenmarch::test {
namespace {

using WindowLayout = WindowTest;

TEST_F(WindowLayout, ComponentsCarryTheirNamesAndTheSaveButtonShowsItsAction) {
  EXPECT_EQ(window_->objectName(), "formMain");
  // "[*]" is Qt's placeholder for the modified mark. windowTitle() returns the text as it was set,
  // so the placeholder stays in the comparison even while the window is unmodified.
  EXPECT_EQ(window_->windowTitle(), "Thunderbird Quenmarch[*]");
  EXPECT_FALSE(window_->isWindowModified());
  EXPECT_EQ(window_->size(), QSize(599, 422));
  EXPECT_EQ(window_->pos(), QPoint(0, 0));
  // findChild searches the whole tree below the window, and asking for QObject lets one loop find
  // widgets and non-widgets alike at any depth.
  for (const char* name :
       {"lvAccounts", "coolbarMain", "toolbarMain", "alMain", "aSave", "ToolButton1"}) {
    EXPECT_NE(window_->findChild<QObject*>(QString::fromLatin1(name)), nullptr) << name;
  }
  auto* button = window_->findChild<QToolButton*>(QStringLiteral("ToolButton1"));
  auto* save = window_->findChild<QAction*>(QStringLiteral("aSave"));
  ASSERT_NE(button, nullptr);
  ASSERT_NE(save, nullptr);
  EXPECT_EQ(button->defaultAction(), save);
  EXPECT_EQ(button->text(), "&Save");
  EXPECT_EQ(button->toolButtonStyle(), Qt::ToolButtonTextBesideIcon);
  EXPECT_EQ(button->iconSize(), QSize(24, 24));
  EXPECT_FALSE(button->icon().pixmap(24, 24).isNull());
  // Alt+S is the button's access key; Ctrl+S the action's shortcut.
  EXPECT_EQ(save->shortcuts(), QList<QKeySequence>{QKeySequence(QStringLiteral("Ctrl+S"))});
  // The nesting is checked from the inside out: the button sits in toolbarMain, which sits in
  // coolbarMain.
  EXPECT_EQ(button->parentWidget()->objectName(), "toolbarMain");
  EXPECT_EQ(button->parentWidget()->parentWidget()->objectName(), "coolbarMain");
}

TEST_F(WindowLayout, ListIsAPlainReportWithFourFixedColumnsAndItsHint) {
  OpenWindowOnFixture("five_accounts/prefs.js");
  QTreeView& list = List();
  const QAbstractItemModel& model = *list.model();
  const QStringList headers{"Acct#", "Server Name", "Host Name", "Identities"};
  for (int column = 0; column < 4; ++column) {
    EXPECT_EQ(model.headerData(column, Qt::Horizontal), headers[column]);
  }
  EXPECT_EQ(list.selectionMode(), QAbstractItemView::SingleSelection);
  EXPECT_EQ(list.selectionBehavior(), QAbstractItemView::SelectRows);
  EXPECT_EQ(list.editTriggers(), QAbstractItemView::NoEditTriggers);
  EXPECT_EQ(list.toolTip(), "Select entry, then press Ctrl+Arrow to move it.");

  // A header click neither sorts nor changes anything; F2 and a double click edit nothing.
  const std::vector<std::string> before = Captions();
  // A header takes its mouse events on its viewport. The point lies 5 pixels inside the first
  // section, clear of the border where a press would start a resize.
  QTest::mouseClick(list.header()->viewport(), Qt::LeftButton, {},
                    QPoint(list.header()->sectionViewportPosition(0) + 5, 5));
  SelectRow(1);
  QTest::keyClick(&list, Qt::Key_F2);
  const QRect cell = list.visualRect(model.index(1, 0));
  QTest::mouseDClick(list.viewport(), Qt::LeftButton, {}, cell.center());
  // Equal captions in equal order rule out both a sort and a committed edit. The focus check below
  // covers an editor that opened without changing anything, since an editor would take the focus
  // from the list.
  EXPECT_EQ(Captions(), before);
  EXPECT_EQ(QApplication::focusWidget(), &list);
}

TEST_F(WindowLayout, ResizingChangesOnlyTheServerNameColumn) {
  OpenWindowOnFixture("five_accounts/prefs.js");
  QHeaderView* header = List().header();
  for (const int width : {599, 800, 640, 520}) {
    // The widths go up and then down, so the column has to shrink again as well as grow. Events
    // are processed before measuring so that the layout has caught up with the new size.
    window_->resize(width, 422);
    QCoreApplication::processEvents();
    EXPECT_EQ(header->sectionSize(0), 46) << width;
    EXPECT_EQ(header->sectionSize(2), 150) << width;
    EXPECT_EQ(header->sectionSize(3), 250) << width;
    // 446 is the sum of the fixed columns, 46 + 150 + 250. The rest is taken from the viewport
    // rather than the window, because frames and a scroll bar use up width too: a viewport of 580
    // would leave 134.
    EXPECT_EQ(header->sectionSize(1), List().viewport()->width() - 446) << width;
  }
}

TEST_F(WindowLayout, RowsShowTheDetailsAndKeepTheAccountNumberBytes) {
  // Account "9\xe9" is no UTF-8: it shows with a replacement character and its
  // bytes stay as they were.
  OpenWindowOn(
      "user_pref(\"mail.accountmanager.accounts\", \"account9\xe9,account1\");\n"
      "user_pref(\"mail.account.account1.server\", \"server1\");\n"
      "user_pref(\"mail.account.account1.identities\", \"id1\");\n"
      "user_pref(\"mail.server.server1.name\", \"J\xc3\xbcrgen\");\n"
      "user_pref(\"mail.server.server1.hostname\", \"mail.example.net\");\n"
      "user_pref(\"mail.identity.id1.fullName\", \"J W\");\n"
      "user_pref(\"mail.identity.id1.useremail\", \"jw@example.net\");\n"
      "user_pref(\"mail.account.account9\xe9.server\", \"server\xff\");\n");
  const QAbstractItemModel& model = *List().model();
  ASSERT_EQ(model.rowCount(), 2);
  const auto text = [&model](int row, int column) {
    return model.index(row, column).data().toString();
  };
  // The single byte E9 is an incomplete UTF-8 sequence and becomes one U+FFFD, whose own UTF-8
  // form is EF BF BD.
  EXPECT_EQ(text(0, 0), QString::fromUtf8("9\xef\xbf\xbd"));
  // No name or host name is set for the server this account refers to, so the cell shows a
  // diagnostic in place of a name.
  EXPECT_EQ(text(0, 1), "GSN1: Could not find server!");
  EXPECT_EQ(text(1, 0), "1");
  EXPECT_EQ(text(1, 1), QString::fromUtf8("J\xc3\xbcrgen"));
  EXPECT_EQ(text(1, 2), "mail.example.net");
  EXPECT_EQ(text(1, 3), "\"J W (jw@example.net)\"");
  // Every cell's whole text is its tool tip; a diagnostic text is muted.
  EXPECT_EQ(model.index(1, 3).data(Qt::ToolTipRole).toString(), text(1, 3));
  const QColor muted = QGuiApplication::palette().color(QPalette::PlaceholderText);
  EXPECT_EQ(model.index(0, 1).data(Qt::ForegroundRole).value<QColor>(), muted);
  // An ordinary cell gives no colour at all, which leaves the view to use its normal text colour.
  EXPECT_FALSE(model.index(1, 1).data(Qt::ForegroundRole).isValid());
  // The display text has already lost the byte E9, so the raw number has to come from its own
  // role. The saved order depends on this: "9\xe9" and "1" become "account9\xe9,account1", byte
  // for byte as in the file.
  EXPECT_EQ(model.index(0, 0).data(TformMain::kAccountNumberRole).toByteArray(), "9\xe9");
  EXPECT_EQ(window_->RowAccountNumbers(), (std::vector<std::string>{"9\xe9", "1"}));
  EXPECT_EQ(window_->BuildAccountOrder(), "account9\xe9,account1");
  // Filling selects the first row and makes it current: the keys act at once.
  EXPECT_EQ(SelectedRow(), 0);
  EXPECT_EQ(List().currentIndex().row(), 0);
}

// The pixel in the middle of the selected row's Server Name cell.
QColor SelectedCellColour(QTreeView& list, int row) {
  const QImage image = list.viewport()->grab().toImage();
  // visualRect is in viewport coordinates, the same origin as the grabbed image. The sample lies 2
  // pixels in from the cell's left edge at mid height.
  const QRect cell = list.visualRect(list.model()->index(row, 1));
  return image.pixelColor(cell.left() + 2, cell.center().y());
}

TEST_F(WindowLayout, SelectionShowsOnlyWhileTheListHasTheFocus) {
  OpenWindowOnFixture("five_accounts/prefs.js");
  QTreeView& list = List();
  SelectRow(2);
  const QColor base = list.palette().color(QPalette::Base);
  EXPECT_NE(SelectedCellColour(list, 2), base);

  // Only the focus changes here. The row must be painted in the plain base colour while the
  // selection model still holds row 2, and the highlight must return with the focus without a new
  // selection.
  list.clearFocus();
  ASSERT_FALSE(list.hasFocus());
  EXPECT_EQ(SelectedCellColour(list, 2), base);
  EXPECT_EQ(SelectedRow(), 2);  // hidden, not dropped

  list.setFocus();
  EXPECT_NE(SelectedCellColour(list, 2), base);
}

TEST_F(WindowLayout, AFileThatCannotBeReadLeavesAnEmptyListAndNoSave) {
  auto* save = window_->findChild<QAction*>(QStringLiteral("aSave"));
  EXPECT_FALSE(save->isEnabled());  // nothing loaded yet

  const std::string missing = Folder() + "/prefs.js";
  // The temporary folder is still empty, so the open fails. The window keeps the file name all the
  // same, but the list stays empty and Save stays disabled.
  EXPECT_FALSE(window_->OpenPreferences(missing));
  EXPECT_EQ(window_->PrefsFileName(), missing);
  EXPECT_EQ(RowCount(), 0);
  EXPECT_FALSE(save->isEnabled());
  ASSERT_EQ(dialogs_.errors.size(), 1u);
  EXPECT_EQ(dialogs_.errors[0].caption, ApplicationTitle());
  EXPECT_EQ(dialogs_.errors[0].text, QString::fromStdString("Cannot open file \"" + missing +
                                                            "\". No such file or directory."));

  // Neither the key nor a direct call writes anything.
  window_->show();
  // Key presses reach the access key only in an active window, and this test does not go through
  // OpenWindowOn, which would have activated it.
  window_->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(window_.get()));
  PressAltS();
  window_->aSaveExecute();
  EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(missing)));
  // An empty folder also rules out a file left behind under another name, and the error count
  // below shows that the two save attempts raised no second message.
  EXPECT_TRUE(QDir(dir_.path()).isEmpty());
  EXPECT_EQ(dialogs_.errors.size(), 1u);
}

}  // namespace
}  // namespace quenmarch::test
