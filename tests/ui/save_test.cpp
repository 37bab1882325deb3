/*
 * Saves from the real window and checks the bytes on disk, the backup, the recorded dialogs and
 * the status bar. Most tests start from a fixture whose original bytes are kept, reorder the rows
 * with key events, save, and compare the file with those bytes after only the account order has
 * been replaced. Scripted dialogs answer in place of a user, and a second process holding the
 * profile's lock file stands for a running Thunderbird.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QAction>
#include <QDir>
#include <QLabel>
#include <QStatusBar>
#include <QTest>
#include <QToolButton>
#include <cerrno>
#include <string>

#include "document/window_texts.h"
#include "prefs/file_error.h"
#include "save/backup_file.h"
#include "save/file_paths.h"
#include "save/profile_guard.h"
#include "tests/support/other_process.h"
#include "tests/ui/window_fixture.h"
#include "ui/application_title.h"

namespace quenmarch::test {
namespace {

// Must occur in the fixture exactly like this, quotes included: Reordered searches for it, and
// std::string::replace throws if the search finds nothing.
const std::string kStoredOrder = "\"account2,account4,account1,account5,account3\"";

enum class Trigger { kAltS, kButtonClick, kAction };

class WindowSave : public WindowTest {
 protected:
  void SetUp() override {
    OpenWindowOnFixture("five_accounts/prefs.js");
    // Read back from the test's own folder after opening, so it is the baseline for both the
    // backup and the expected result.
    original_ = ReadBytes(PrefsPath());
  }

  void Save(Trigger trigger = Trigger::kAltS) {
    switch (trigger) {
      case Trigger::kAltS:
        PressAltS();
        break;
      case Trigger::kButtonClick:
        QTest::mouseClick(window_->findChild<QToolButton*>(QStringLiteral("ToolButton1")),
                          Qt::LeftButton);
        break;
      case Trigger::kAction:
        window_->findChild<QAction*>(QStringLiteral("aSave"))->trigger();
        break;
    }
  }

  // Rows 2, 4, 1, 5, 3 become 4, 1, 2, 5, 3.
  void MoveFirstRowDownTwice() {
    // Account 2 passes 4, then 1: 2, 4, 1, 5, 3 becomes 4, 2, 1, 5, 3 and then 4, 1, 2, 5, 3. It
    // ends selected in row 2.
    SelectRow(0);
    QTest::keyClick(&List(), Qt::Key_Down, Qt::ControlModifier);
    QTest::keyClick(&List(), Qt::Key_Down, Qt::ControlModifier);
    ASSERT_EQ(Captions(), (std::vector<std::string>{"4", "1", "2", "5", "3"}));
  }

  // The time is the constant kSaveTime, so the name can be worked out beforehand and is the same
  // for each save of a test.
  std::string BackupPath() const { return BackupFileName(PrefsPath(), kSaveTime); }
  QStringList FolderEntries() const {
    // Hidden files are listed too, so a leftover whose name starts with a dot would also show in a
    // comparison.
    return QDir(dir_.path()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
  }
  std::string Reordered() const {
    std::string expected = original_;
    // Only the quoted list changes; comparing the whole file then proves that a save leaves every
    // other byte alone.
    expected.replace(expected.find(kStoredOrder), kStoredOrder.size(),
                     "\"account4,account1,account2,account5,account3\"");
    return expected;
  }

  std::string original_;
};

TEST_F(WindowSave, EveryWayOfSavingWritesTheRowOrderAfterABackup) {
  for (const Trigger trigger : {Trigger::kAltS, Trigger::kButtonClick, Trigger::kAction}) {
    // All rounds share one backup name. Without the removal, a backup from the round before could
    // pass for this round's.
    QFile::remove(QString::fromStdString(BackupPath()));
    // Writes the first bytes back, so each trigger starts from the stored order with something to
    // save.
    OpenWindowOn(original_);
    MoveFirstRowDownTwice();
    Save(trigger);
    EXPECT_EQ(ReadBytes(PrefsPath()), Reordered()) << static_cast<int>(trigger);
    EXPECT_EQ(ReadBytes(BackupPath()), original_) << static_cast<int>(trigger);
  }
  // Saved, nothing is left to write: no second backup, whatever is pressed.
  EXPECT_FALSE(window_->findChild<QAction*>(QStringLiteral("aSave"))->isEnabled());
  // Taken before the extra saves, so that any file they add makes the lists differ.
  const QStringList entries = FolderEntries();
  for (const Trigger trigger : {Trigger::kAltS, Trigger::kButtonClick, Trigger::kAction}) {
    Save(trigger);
  }
  EXPECT_EQ(FolderEntries(), entries);
  EXPECT_TRUE(dialogs_.errors.empty());
  EXPECT_TRUE(dialogs_.questions.empty());
  EXPECT_EQ(Captions(), (std::vector<std::string>{"4", "1", "2", "5", "3"}));
  EXPECT_EQ(SelectedRow(), 2);
}

TEST_F(WindowSave, AFailedSaveShowsTheErrorAndKeepsTheRows) {
  MoveFirstRowDownTwice();
  // With the file gone, opening it fails with ENOENT, the reason the expected text is built from.
  ASSERT_TRUE(QFile::remove(QString::fromStdString(PrefsPath())));
  Save();
  ASSERT_EQ(dialogs_.errors.size(), 1u);
  EXPECT_EQ(dialogs_.errors[0].caption, ApplicationTitle());
  EXPECT_EQ(dialogs_.errors[0].text.toStdString(),
            ErrorBoxText(CannotOpenFileText(PrefsPath(), SystemReason(ENOENT))));
  EXPECT_EQ(Captions(), (std::vector<std::string>{"4", "1", "2", "5", "3"}));
  EXPECT_TRUE(window_->isVisible());
  // The user can go on once the file is back.
  WriteBytes(PrefsPath(), original_);
  // The rows were not moved again, so this save can succeed only if the failed one kept the new
  // order as unsaved work.
  Save();
  EXPECT_EQ(ReadBytes(PrefsPath()), Reordered());
  // Still the one error of the first attempt: the second added none.
  EXPECT_EQ(dialogs_.errors.size(), 1u);
}

TEST_F(WindowTest, SaveWritesTheAccountNumbersOriginalBytes) {
  // The byte \xe9 followed by a dot is not valid UTF-8, so passing it through decoded text could
  // change it. There is no account order in this file, so the save appends one, ending in \r\n
  // like the lines above. In the literals a character that is no hex digit must follow \xe9, or it
  // would be read as part of the escape.
  const std::string prefs =
      "user_pref(\"mail.account.account1.server\", \"server1\");\r\n"
      "user_pref(\"mail.account.account9\xe9.server\", \"server2\");\r\n";
  OpenWindowOn(prefs);
  SelectRow(1);
  QTest::keyClick(&List(), Qt::Key_Up, Qt::ControlModifier);
  PressAltS();
  EXPECT_TRUE(dialogs_.errors.empty());
  EXPECT_EQ(ReadBytes(PrefsPath()),
            prefs + "user_pref(\"mail.accountmanager.accounts\", \"account9\xe9,account1\");\r\n");
}

// user.js is applied at every start of Thunderbird and would undo the order.
TEST_F(WindowTest, AFileWithoutAccountsSaysSoAndOffersNoSave) {
  OpenWindowOn("# Notes\n\nThis is not a Thunderbird profile.\n");

  // OpenWindowOn has already asserted that opening succeeds: a file without accounts is reported
  // once, but is not a failure to open.
  ASSERT_EQ(dialogs_.errors.size(), 1u);
  EXPECT_EQ(dialogs_.errors[0].text.toStdString(),
            "The file \"" + PrefsPath() + "\" holds no Thunderbird accounts.");
  EXPECT_FALSE(window_->findChild<QAction*>(QStringLiteral("aSave"))->isEnabled());
  EXPECT_TRUE(Captions().empty());
}

// What would stop the Save shows above the list as the file opens.
TEST_F(WindowSave, ABarAboveTheListSaysWhatWouldStopTheSave) {
  auto* bar = window_->findChild<QLabel*>(QStringLiteral("lblWarnings"));
  ASSERT_NE(bar, nullptr);
  // SetUp opened the same accounts with neither a lock holder nor a user.js, so there is nothing
  // to warn of yet.
  EXPECT_TRUE(bar->isHidden());
  {
    const OtherProcess thunderbird(Folder() + "/.parentlock");
    ASSERT_TRUE(thunderbird.ready());
    WriteBytes(Folder() + "/user.js",
               "user_pref(\"mail.accountmanager.accounts\", \"account1\");\n");
    // Reopened because the warnings are worked out as a file opens; the lock and user.js came
    // after SetUp's opening.
    OpenWindowOn(original_);
    // The title names the profile's folder.
    EXPECT_EQ(window_->windowTitle().toStdString(),
              WindowTitleText(NameInFolder(Folder())) + "[*]");
    EXPECT_TRUE(bar->isVisible());
    EXPECT_EQ(bar->text().toStdString(),
              HeldAtOpenText(Folder()) + "\n" + UserJsOverridesText(Folder() + "/user.js"));
    EXPECT_LT(bar->geometry().bottom(), List().geometry().top());
  }
  // The lock's holder ended with the block above, so user.js is the last cause to remove before
  // reopening.
  ASSERT_TRUE(QFile::remove(QString::fromStdString(Folder() + "/user.js")));
  OpenWindowOn(original_);
  EXPECT_TRUE(bar->isHidden());
}

// The window drives the document's wait with a timer of its own: once the
// holding process is gone, the next tick saves without another word.
TEST_F(WindowSave, SaveWhenThunderbirdClosesIsDrivenByTheWindowsTimer) {
  MoveFirstRowDownTwice();
  {
    const OtherProcess thunderbird(Folder() + "/.parentlock");
    ASSERT_TRUE(thunderbird.ready());
    // Scripted before Save asks: with no answer queued, the dialogs say No and no wait would
    // begin.
    dialogs_.continueAnswers = {true};
    Save();
    ASSERT_EQ(dialogs_.questions.size(), 1u);
    EXPECT_EQ(dialogs_.questions[0].confirmLabel, "Save when Thunderbird closes");
    // Save has returned, yet the file is untouched: agreeing only starts the wait while the lock
    // is held.
    EXPECT_EQ(ReadBytes(PrefsPath()), original_);
    EXPECT_TRUE(window_->statusBar()->currentMessage().startsWith("Waiting for Thunderbird"));
  }
  // Keeps the event loop running between checks, which the window's timer needs to fire, and gives
  // up after five seconds.
  QTRY_VERIFY_WITH_TIMEOUT(ReadBytes(PrefsPath()) == Reordered(), 5000);
  EXPECT_TRUE(window_->statusBar()->currentMessage().startsWith("Thunderbird closed: saved"));
  EXPECT_FALSE(window_->isWindowModified());
  EXPECT_TRUE(dialogs_.errors.empty());
}

}  // namespace
}  // namespace quenmarch::test
