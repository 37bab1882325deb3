#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QAction>
#include <QDir>
#include <QTest>
#include <QToolButton>
#include <cerrno>
#include <string>

#include "prefs/file_error.h"
#include "save/backup_file.h"
#include "save/file_paths.h"
#include "save/profile_guard.h"
#include "tests/support/other_process.h"
#include "tests/ui/window_fixture.h"
#include "ui/application_title.h"

namespace quenmarch::test {
namespace {

const std::string kStoredOrder = "\"account2,account4,account1,account5,account3\"";

enum class Trigger { kAltS, kButtonClick, kAction };

class WindowSave : public WindowTest {
 protected:
  void SetUp() override {
    OpenWindowOnFixture("five_accounts/prefs.js");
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
    SelectRow(0);
    QTest::keyClick(&List(), Qt::Key_Down, Qt::ControlModifier);
    QTest::keyClick(&List(), Qt::Key_Down, Qt::ControlModifier);
    ASSERT_EQ(Captions(), (std::vector<std::string>{"4", "1", "2", "5", "3"}));
  }

  std::string BackupPath() const { return BackupFileName(PrefsPath(), kSaveTime); }
  QStringList FolderEntries() const {
    return QDir(dir_.path()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
  }
  std::string Reordered() const {
    std::string expected = original_;
    expected.replace(expected.find(kStoredOrder), kStoredOrder.size(),
                     "\"account4,account1,account2,account5,account3\"");
    return expected;
  }

  std::string original_;
};

TEST_F(WindowSave, EveryWayOfSavingWritesTheRowOrderAfterABackup) {
  MoveFirstRowDownTwice();
  for (const Trigger trigger : {Trigger::kAltS, Trigger::kButtonClick, Trigger::kAction}) {
    WriteBytes(PrefsPath(), original_);
    QFile::remove(QString::fromStdString(BackupPath()));
    Save(trigger);
    EXPECT_EQ(ReadBytes(PrefsPath()), Reordered()) << static_cast<int>(trigger);
    EXPECT_EQ(ReadBytes(BackupPath()), original_) << static_cast<int>(trigger);
  }
  EXPECT_TRUE(dialogs_.errors.empty());
  EXPECT_TRUE(dialogs_.questions.empty());
  EXPECT_EQ(Captions(), (std::vector<std::string>{"4", "1", "2", "5", "3"}));
  EXPECT_EQ(SelectedRow(), 2);
}

TEST_F(WindowSave, AFailedSaveShowsTheErrorAndKeepsTheRows) {
  MoveFirstRowDownTwice();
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
  Save();
  EXPECT_EQ(ReadBytes(PrefsPath()), Reordered());
  EXPECT_EQ(dialogs_.errors.size(), 1u);
}

TEST_F(WindowTest, SaveWritesTheAccountNumbersOriginalBytes) {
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
TEST_F(WindowSave, AUserJsThatSetsTheOrderIsAskedAbout) {
  const std::string userJs = Folder() + "/user.js";
  const struct {
    const char* name;
    const char* userJsText;  // nullptr: no user.js
    bool answer;
    bool asked;
    bool saved;
  } cases[] = {
      {"no user.js", nullptr, false, false, true},
      {"user.js without the order",
       "user_pref(\"mail.server.server1.name\", \"x\");\n"
       "// user_pref(\"mail.accountmanager.accounts\", \"account1\");\n",
       false, false, true},
      {"order set, answer No", "user_pref(\"mail.accountmanager.accounts\", \"account1\");\n",
       false, true, false},
      {"order set, answer Yes", "user_pref(\"mail.accountmanager.accounts\", \"account1\");\n",
       true, true, true},
  };
  MoveFirstRowDownTwice();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    WriteBytes(PrefsPath(), original_);
    QFile::remove(QString::fromStdString(BackupPath()));
    QFile::remove(QString::fromStdString(userJs));
    if (c.userJsText != nullptr) WriteBytes(userJs, c.userJsText);
    dialogs_.questions.clear();
    dialogs_.continueAnswers = {c.answer};

    Save();

    ASSERT_EQ(dialogs_.questions.size(), c.asked ? 1u : 0u);
    if (c.asked) {
      EXPECT_EQ(dialogs_.questions[0].caption, ApplicationTitle());
      EXPECT_EQ(dialogs_.questions[0].text.toStdString(),
                UserJsOverridesText(userJs) + " Save anyway?");
    }
    EXPECT_EQ(ReadBytes(PrefsPath()), c.saved ? Reordered() : original_);
    EXPECT_EQ(QFile::exists(QString::fromStdString(BackupPath())), c.saved);
  }
  EXPECT_TRUE(dialogs_.errors.empty());
}

// Thunderbird added account6 after the window opened: the Save is refused before
// the backup, the window offers to load the file again, and the reload keeps
// the user's order with the new account after it, still unsaved.
TEST_F(WindowSave, AFileThatChangedIsOfferedForReloadWithTheArrangedOrderKept) {
  MoveFirstRowDownTwice();
  const std::string changed =
      original_ + "user_pref(\"mail.account.account6.server\", \"server6\");\n";
  WriteBytes(PrefsPath(), changed);
  dialogs_.continueAnswers = {true};

  Save();

  ASSERT_EQ(dialogs_.questions.size(), 1u);
  EXPECT_EQ(dialogs_.questions[0].text.toStdString(),
            "The file \"" + PrefsPath() +
                "\" has changed since it was opened: it now also holds account6. Open it again "
                "to see its accounts. The file was not changed. Load it again now?");
  EXPECT_EQ(dialogs_.questions[0].confirmLabel, "&Reload");
  EXPECT_EQ(ReadBytes(PrefsPath()), changed);
  EXPECT_EQ(FolderEntries(), QStringList{"prefs.js"});
  EXPECT_EQ(Captions(), (std::vector<std::string>{"4", "1", "2", "5", "3", "6"}));
  EXPECT_TRUE(window_->findChild<QAction*>(QStringLiteral("aSave"))->isEnabled());

  Save();  // now the file and the rows agree
  EXPECT_NE(
      ReadBytes(PrefsPath()).find("\"account4,account1,account2,account5,account3,account6\""),
      std::string::npos);
}

TEST_F(WindowSave, DecliningTheReloadKeepsTheRows) {
  MoveFirstRowDownTwice();
  const std::string changed = "user_pref(\"mail.account.account1.server\", \"server1\");\n";
  WriteBytes(PrefsPath(), changed);

  Save();  // the unscripted question is answered No

  EXPECT_EQ(dialogs_.questions.size(), 1u);
  EXPECT_EQ(ReadBytes(PrefsPath()), changed);
  EXPECT_EQ(Captions(), (std::vector<std::string>{"4", "1", "2", "5", "3"}));
}

TEST_F(WindowTest, AFileWithoutAccountsSaysSoAndOffersNoSave) {
  OpenWindowOn("# Notes\n\nThis is not a Thunderbird profile.\n");

  ASSERT_EQ(dialogs_.errors.size(), 1u);
  EXPECT_EQ(dialogs_.errors[0].text.toStdString(),
            "The file \"" + PrefsPath() + "\" holds no Thunderbird accounts.");
  EXPECT_FALSE(window_->findChild<QAction*>(QStringLiteral("aSave"))->isEnabled());
  EXPECT_TRUE(Captions().empty());
}

TEST_F(WindowSave, RestoreBackupListsTheBackupsAndPutsTheChosenOneBack) {
  MoveFirstRowDownTwice();
  Save();
  const std::string saved = ReadBytes(PrefsPath());
  ASSERT_EQ(ReadBytes(BackupPath()), original_);
  dialogs_.backupAnswers = {BackupPath()};
  dialogs_.continueAnswers = {true};

  window_->findChild<QAction*>(QStringLiteral("aRestoreBackup"))->trigger();

  ASSERT_EQ(dialogs_.offeredBackups.size(), 1u);
  ASSERT_EQ(dialogs_.offeredBackups[0].size(), 1u);
  EXPECT_EQ(dialogs_.offeredBackups[0][0].entry.path, BackupPath());
  EXPECT_FALSE(dialogs_.offeredBackups[0][0].sameAsFile);
  EXPECT_EQ(dialogs_.offeredBackups[0][0].serverNames.size(), 5u);
  ASSERT_EQ(dialogs_.questions.size(), 1u);
  EXPECT_EQ(dialogs_.questions[0].confirmLabel, "&Restore");
  EXPECT_EQ(ReadBytes(PrefsPath()), original_);
  EXPECT_EQ(Captions(), (std::vector<std::string>{"2", "4", "1", "5", "3"}));
  const std::string second = BackupFileName(PrefsPath(), kSaveTime, 2);
  EXPECT_EQ(ReadBytes(second), saved);

  // Listed again: newest first, the one the file now equals marked.
  window_->findChild<QAction*>(QStringLiteral("aRestoreBackup"))->trigger();
  ASSERT_EQ(dialogs_.offeredBackups.size(), 2u);
  ASSERT_EQ(dialogs_.offeredBackups[1].size(), 2u);
  EXPECT_EQ(dialogs_.offeredBackups[1][0].entry.path, second);
  EXPECT_FALSE(dialogs_.offeredBackups[1][0].sameAsFile);
  EXPECT_TRUE(dialogs_.offeredBackups[1][1].sameAsFile);
  EXPECT_EQ(ReadBytes(PrefsPath()), original_);  // cancelled
}

}  // namespace
}  // namespace quenmarch::test
