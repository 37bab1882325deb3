// The real Qt dialogs, answered from a timer as a user would.

#include <gtest/gtest.h>

#include <QDialog>
#include <QFileDialog>
#include <QGuiApplication>
#include <QLineEdit>
#include <QListView>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <QWidget>
#include <filesystem>
#include <vector>

#include "tests/app/modal_answer.h"
#include "tests/app/startup_fixture.h"
#include "tests/support/frozen_clock.h"
#include "ui/FormUnitMain.h"
#include "ui/dialogs.h"

namespace quenmarch::test {
namespace {

QLineEdit& FileNameEdit(QFileDialog& dialog) {
  auto* edit = dialog.findChild<QLineEdit*>("fileNameEdit");
  if (edit == nullptr) throw std::runtime_error("the file dialog has no fileNameEdit");
  return *edit;
}

// The dialog selects the proposed file only once its folder has been read, in
// the background; a name typed before that would lose to the selection.
bool ProposedFileSelected(QFileDialog& dialog) {
  auto* list = dialog.findChild<QListView*>("listView");
  return list != nullptr && list->selectionModel()->hasSelection();
}

// Types a new name over the old one as a user does: with the name box focused,
// which is what makes the dialog drop the file it had selected.
void TypeName(QFileDialog& dialog, const QString& name) {
  dialog.activateWindow();
  EXPECT_TRUE(QTest::qWaitForWindowActive(&dialog));
  QLineEdit& edit = FileNameEdit(dialog);
  edit.setFocus();
  edit.selectAll();
  QTest::keyClicks(&edit, name);
}

// Enter from its own queued event: sent in the same step it can hang when a
// nested box opens.
void PressLater(QWidget& widget, Qt::Key key) {
  QTimer::singleShot(0, &widget, [&widget, key] { QTest::keyClick(&widget, key); });
}

class RealDialogsTest : public StartupTest {
 protected:
  RealDialogsTest() {
    std::filesystem::create_directory(Folder() + "/profile");
    CopyFile(SampleProfilePath(), Remembered());
  }
  std::string Remembered() const { return Folder() + "/profile/prefs.js"; }

  QtDialogs dialogs_;
};

TEST_F(RealDialogsTest, OpenDialogProposesTheNameAndAcceptsOneThatDoesNotExist) {
  AnswerNextModal<QFileDialog>(ProposedFileSelected, [this](QFileDialog& dialog) {
    EXPECT_EQ(dialog.windowTitle(), "Open preferences file");
    EXPECT_TRUE(dialog.testOption(QFileDialog::DontUseNativeDialog));
    EXPECT_EQ(dialog.directory().absolutePath().toStdString(), Folder() + "/profile");
    EXPECT_EQ(FileNameEdit(dialog).text(), "prefs.js");
    EXPECT_EQ(dialog.nameFilters(), QStringList({"prefs.js", "All files (*)"}));
    EXPECT_TRUE(dialog.isSizeGripEnabled());
    // A name without extension, in a folder where it does not exist.
    TypeName(dialog, "nosuch");
    PressLater(FileNameEdit(dialog), Qt::Key_Return);
  });
  EXPECT_EQ(dialogs_.AskPreferencesFile(nullptr, Remembered()), Folder() + "/profile/nosuch.js");
}

TEST_F(RealDialogsTest, ANameWhoseFolderIsGoneStandsInTheNameBoxUnchanged) {
  const std::string gone = Folder() + "/gone/deeper/prefs.js";
  AnswerNextModal<QFileDialog>([](QFileDialog&) { return true; },
                               [&](QFileDialog& dialog) {
                                 EXPECT_EQ(FileNameEdit(dialog).text().toStdString(), gone);
                                 EXPECT_EQ(dialog.directory().absolutePath().toStdString(),
                                           Folder());
                                 PressLater(FileNameEdit(dialog), Qt::Key_Return);
                               });
  EXPECT_EQ(dialogs_.AskPreferencesFile(nullptr, gone), gone);
}

TEST_F(RealDialogsTest, TheBackupListShowsEachBackupAndReturnsTheChosenOne) {
  std::vector<BackupDescription> backups(2);
  backups[0].entry = {Folder() + "/p/prefs.js.2024-03-05_14-07-09.2.backup", "2024-03-05_14-07-09",
                      2, 1234};
  backups[0].serverNames = {"Work", "Local Folders"};
  backups[1].entry = {Folder() + "/p/prefs.js.2024-03-05_14-07-09.backup", "2024-03-05_14-07-09", 1,
                      1200};
  backups[1].serverNames = {"Local Folders", "Work"};
  backups[1].sameAsFile = true;
  AnswerNextModal<QDialog>([](QDialog& dialog) {
    EXPECT_EQ(dialog.objectName(), "dlgRestoreBackup");
    auto* list = dialog.findChild<QTreeWidget*>("lvBackups");
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->topLevelItemCount(), 2);
    EXPECT_EQ(list->topLevelItem(0)->text(0), "2024-03-05 14:07:09 (2)");
    EXPECT_EQ(list->topLevelItem(0)->text(1), "1234");
    EXPECT_EQ(list->topLevelItem(0)->text(2), "Work, Local Folders");
    EXPECT_EQ(list->topLevelItem(1)->text(3), "= current file");
    list->setCurrentItem(list->topLevelItem(1));
    for (auto* button : dialog.findChildren<QPushButton*>()) {
      if (button->text() == "&Restore") button->click();
    }
  });
  EXPECT_EQ(dialogs_.ChooseBackup(nullptr, backups), backups[1].entry.path);
}

TEST_F(RealDialogsTest, EscapeCancelsTheOpenDialog) {
  AnswerNextModal<QFileDialog>(
      [](QFileDialog& dialog) { PressLater(FileNameEdit(dialog), Qt::Key_Escape); });
  EXPECT_EQ(dialogs_.AskPreferencesFile(nullptr, ""), std::nullopt);
}

// The whole start through the real dialogs: a refused name ends it with the
// error box, centred on the screen, whose one OK answers Enter and Esc.
TEST_F(RealDialogsTest, RefusedNameEndsStartUpWithTheCentredErrorBox) {
  StoreLastFile(Remembered());
  bool boxSeen = false;
  AnswerNextModal<QFileDialog>(ProposedFileSelected, [&](QFileDialog& dialog) {
    AnswerNextModal<QMessageBox>([&](QMessageBox& box) {
      boxSeen = true;
      EXPECT_EQ(box.windowTitle(), "Error");
      EXPECT_EQ(box.text(), "No valid filename selected, exiting...");
      EXPECT_EQ(box.icon(), QMessageBox::Critical);
      ASSERT_EQ(box.buttons().size(), 1);
      QAbstractButton* ok = box.buttons().front();
      EXPECT_EQ(box.standardButton(ok), QMessageBox::Ok);
      EXPECT_EQ(box.defaultButton(), ok);
      EXPECT_EQ(box.escapeButton(), ok);
      const QPoint screenCentre = QGuiApplication::primaryScreen()->availableGeometry().center();
      // Within a few pixels: the box settles its size as it comes up.
      EXPECT_LE((box.frameGeometry().center() - screenCentre).manhattanLength(), 8);
      PressLater(box, Qt::Key_Escape);
    });
    TypeName(dialog, "gone.js");
    PressLater(FileNameEdit(dialog), Qt::Key_Return);
  });

  const FrozenClock clock({2024, 3, 5, 14, 7, 9});
  TformMain window(dialogs_, clock);
  EXPECT_FALSE(window.FormShow());
  EXPECT_TRUE(boxSeen);
  EXPECT_EQ(StoredLastFile(), Remembered());
}

// The questions' buttons, and a box beside a narrow window at the screen's
// corner: centred on the window, then pushed wholly onto the screen.
TEST_F(RealDialogsTest, QuestionsOfferTheirButtonsAndStayOnTheScreen) {
  QWidget narrow;
  narrow.setGeometry(0, 0, 120, 90);
  narrow.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&narrow));
  const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
  const auto onScreen = [&screen](QMessageBox& box) {
    EXPECT_TRUE(screen.contains(box.frameGeometry())) << box.frameGeometry().x();
  };

  AnswerNextModal<QMessageBox>([&](QMessageBox& box) {
    EXPECT_EQ(box.text(), "Save the new account order?");
    EXPECT_EQ(box.buttons().size(), 3);
    EXPECT_EQ(box.standardButton(box.defaultButton()), QMessageBox::Save);
    EXPECT_EQ(box.standardButton(box.escapeButton()), QMessageBox::Cancel);
    EXPECT_NE(box.button(QMessageBox::Discard), nullptr);
    onScreen(box);
    box.button(QMessageBox::Discard)->click();
  });
  EXPECT_EQ(dialogs_.AskToSaveChanges(&narrow, "Quenmarch", "Save the new account order?"),
            UnsavedAnswer::kDiscard);

  AnswerNextModal<QMessageBox>([&](QMessageBox& box) {
    PressLater(box, Qt::Key_Return);  // the default, Save
  });
  EXPECT_EQ(dialogs_.AskToSaveChanges(&narrow, "Quenmarch", "Save the new account order?"),
            UnsavedAnswer::kSave);

  AnswerNextModal<QMessageBox>([&](QMessageBox& box) {
    EXPECT_EQ(box.buttons().size(), 2);
    EXPECT_NE(box.button(QMessageBox::Save), nullptr);
    EXPECT_EQ(box.standardButton(box.defaultButton()), QMessageBox::Cancel);
    EXPECT_EQ(box.standardButton(box.escapeButton()), QMessageBox::Cancel);
    onScreen(box);
    PressLater(box, Qt::Key_Return);  // the default, Cancel
  });
  EXPECT_FALSE(dialogs_.AskToContinue(&narrow, "Quenmarch", "It will override. Save anyway?"));

  AnswerNextModal<QMessageBox>([&](QMessageBox& box) { box.button(QMessageBox::Save)->click(); });
  EXPECT_TRUE(dialogs_.AskToContinue(&narrow, "Quenmarch", "It will override. Save anyway?"));

  // A confirmation names its own action; Enter still means Cancel.
  AnswerNextModal<QMessageBox>([&](QMessageBox& box) {
    EXPECT_EQ(box.buttons().size(), 2);
    EXPECT_EQ(box.button(QMessageBox::Save), nullptr);
    EXPECT_EQ(box.standardButton(box.defaultButton()), QMessageBox::Cancel);
    onScreen(box);
    PressLater(box, Qt::Key_Return);
  });
  EXPECT_FALSE(dialogs_.AskToConfirm(&narrow, "Quenmarch", "Load it again now?", "&Reload"));

  AnswerNextModal<QMessageBox>([&](QMessageBox& box) {
    for (QAbstractButton* button : box.buttons()) {
      if (button->text() == "&Reload") button->click();
    }
  });
  EXPECT_TRUE(dialogs_.AskToConfirm(&narrow, "Quenmarch", "Load it again now?", "&Reload"));
}

// Nothing remembered, no profiles.ini: the dialog opens in the home folder and
// shows its hidden folders, so ~/.thunderbird can be reached.
TEST_F(RealDialogsTest, AProposedFolderOpensWithItsHiddenFoldersShown) {
  const std::string home = Folder() + "/home";
  std::filesystem::create_directories(home + "/.thunderbird");
  const auto listsThunderbird = [](QFileDialog& dialog) {
    auto* list = dialog.findChild<QListView*>("listView");
    if (list == nullptr) return false;
    const QAbstractItemModel* model = list->model();
    for (int row = 0; row < model->rowCount(list->rootIndex()); ++row) {
      if (model->index(row, 0, list->rootIndex()).data().toString() == ".thunderbird") return true;
    }
    return false;
  };
  AnswerNextModal<QFileDialog>(listsThunderbird, [&](QFileDialog& dialog) {
    EXPECT_EQ(dialog.directory().absolutePath().toStdString(), home);
    EXPECT_EQ(FileNameEdit(dialog).text(), "");
    EXPECT_TRUE(dialog.filter().testFlag(QDir::Hidden));
    PressLater(FileNameEdit(dialog), Qt::Key_Escape);
  });
  EXPECT_EQ(dialogs_.AskPreferencesFile(nullptr, home + "/"), std::nullopt);
}

// A first start on a home with a Thunderbird profile: Enter alone opens it.
TEST_F(RealDialogsTest, FirstStartOpensTheDefaultProfileWithEnterAlone) {
  const std::string profile = Folder() + "/home/.thunderbird/ab12cd34.default-release";
  std::filesystem::create_directories(profile);
  CopyFile(SampleProfilePath(), profile + "/prefs.js");
  FILE* ini = std::fopen((Folder() + "/home/.thunderbird/profiles.ini").c_str(), "wb");
  ASSERT_NE(ini, nullptr);
  std::fputs(
      "[Profile0]\nName=default-release\nIsRelative=1\nPath=ab12cd34.default-release\n"
      "Default=1\n",
      ini);
  std::fclose(ini);

  AnswerNextModal<QFileDialog>(ProposedFileSelected, [&](QFileDialog& dialog) {
    EXPECT_EQ(dialog.directory().absolutePath().toStdString(), profile);
    EXPECT_EQ(FileNameEdit(dialog).text(), "prefs.js");
    PressLater(FileNameEdit(dialog), Qt::Key_Return);
  });
  const FrozenClock clock({2024, 3, 5, 14, 7, 9});
  TformMain window(dialogs_, clock);
  EXPECT_TRUE(window.FormShow());
  EXPECT_EQ(window.PrefsFileName(), profile + "/prefs.js");
  EXPECT_EQ(window.RowAccountNumbers(), (std::vector<std::string>{"3", "2", "4", "1"}));
  EXPECT_EQ(StoredLastFile(), profile + "/prefs.js");
}

}  // namespace
}  // namespace quenmarch::test
