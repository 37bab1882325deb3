/*
 * Runs the window and its two list dialogs once in each catalog of a table, and checks both the
 * words shown and the room they get. A base class picks the language ahead of the window's
 * fixture, so the window is built with the catalog in place. One test compares menus, column
 * titles, the unsaved question and the status line with the table's texts, while the others
 * measure widgets and headers against their size hints. Modal dialogs are inspected from a zero
 * timer queued before the action is triggered, because the trigger returns only once the dialog
 * has closed.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QTest>
#include <QTimer>
#include <QTreeView>
#include <string>

#include "document/commands.h"
#include "save/backup_file.h"
#include "tests/support/scoped_environment.h"
#include "tests/ui/window_fixture.h"
#include "translation/system_language.h"

namespace quenmarch::test {
namespace {

struct Expected {
  const char* language;
  QStringList menus;
  QStringList columns;
  QString unsavedQuestion;
  // The status after a Save: what comes before the file's name, between the
  // names, and after the backup's.
  QString savedBefore, savedBetween, savedAfter;
};

// The menu texts keep their "&", since QAction::text() returns the access key marker along with
// the caption.
const Expected kExpected[] = {
    {"de",
     {"&Datei", "&Bearbeiten", "&Hilfe"},
     {"Konto-Nr.", "Konten-Bezeichnung", "Server", "Identitäten"},
     "Die neue Reihenfolge der Konten speichern?",
     "„",
     "“ gespeichert; die vorherige Version liegt in „",
     "“."},
    {"ja",
     {"ファイル(&F)", "編集(&E)", "ヘルプ(&H)"},
     {"アカウント番号", "アカウント名", "サーバー名", "差出人情報"},
     "新しいアカウントの順序を保存しますか?",
     "「",
     "」を保存しました。以前のバージョンは「",
     "」にあります。"},
};

// The catalog is chosen before the window is made, as the program does.
class CatalogChoice {
 public:
  // Members are initialised before the constructor's body runs, so folder_ is already in effect
  // when UseLanguages is called.
  explicit CatalogChoice(const char* language) { UseLanguages({language}); }
  CatalogChoice(const CatalogChoice&) = delete;
  CatalogChoice& operator=(const CatalogChoice&) = delete;
  // The body runs before folder_ is destroyed, so the languages are reset while the environment is
  // still the test's own.
  ~CatalogChoice() { UseLanguages({}); }

 private:
  ScopedEnvironment folder_{"QUENMARCH_LOCALEDIR", QUENMARCH_LOCALE_BUILD_DIR};
};

// The order of the bases matters: they are built as listed and destroyed in reverse. CatalogChoice
// ahead of WindowTest means the language is set before the window fixture exists and reset only
// after it is gone.
class LanguageWindow : public ::testing::WithParamInterface<Expected>,
                       private CatalogChoice,
                       public WindowTest {
 protected:
  // googletest sets the parameter before it creates the test object, so GetParam() can be used
  // this early.
  LanguageWindow() : CatalogChoice(GetParam().language) {}
};

TEST_P(LanguageWindow, MenusQuestionsAndStatusSpeakTheCatalogsLanguage) {
  const Expected& expected = GetParam();
  OpenWindowOnFixture("five_accounts/prefs.js");
  QStringList menus;
  for (QAction* menu : window_->menuBar()->actions()) menus << menu->text();
  EXPECT_EQ(menus, expected.menus);
  QStringList columns;
  for (int column = 0; column < 4; ++column) {
    columns << List().model()->headerData(column, Qt::Horizontal).toString();
  }
  EXPECT_EQ(columns, expected.columns);
  // Every command's caption is translated.
  for (const CommandSpec& command : Commands()) {
    // Comparing with the command's own caption catches entries that fell back to the source text.
    // A translation spelled exactly like its source would fail here too.
    EXPECT_NE(Action(std::string(command.name).c_str()).text().toStdString(), command.caption)
        << command.name;
  }

  SelectRow(0);
  // Moving the first account down gives the window an unsaved change, so that close() has
  // something to ask about. The Cancel answer keeps the window open with that change, which the
  // Save below then writes.
  QTest::keyClick(&List(), Qt::Key_Down, Qt::ControlModifier);
  dialogs_.saveChoices = {UnsavedAnswer::kCancel};
  EXPECT_FALSE(window_->close());
  ASSERT_EQ(dialogs_.saveQuestions.size(), 1U);
  EXPECT_EQ(dialogs_.saveQuestions[0].text, expected.unsavedQuestion);

  // Wide enough for the line with the files' names; the whole line, with the
  // paths, is shown where it fits and else in the tool tip.
  window_->resize(1000, 422);
  Action("aSave").trigger();
  const std::string backup = BackupFileName(PrefsPath(), kSaveTime);
  const QString whole = expected.savedBefore + QString::fromStdString(PrefsPath()) +
                        expected.savedBetween + QString::fromStdString(backup) +
                        expected.savedAfter;
  // Only the part after the last slash is kept, so "/a/b.bak" becomes "b.bak". Without a slash,
  // rfind gives npos, npos + 1 wraps to 0 and the whole name stays.
  const QString brief = expected.savedBefore + QStringLiteral("prefs.js") + expected.savedBetween +
                        QString::fromStdString(backup.substr(backup.rfind('/') + 1)) +
                        expected.savedAfter;
  const QString shown = window_->statusBar()->currentMessage();
  // Which form appears depends on the font and on the length of the path, so both are accepted;
  // the tool tip has to carry the full line only when the short one is shown.
  if (shown != whole) {
    EXPECT_EQ(shown, brief);
    EXPECT_EQ(window_->statusBar()->toolTip(), whole);
  }
}

// Longer texts get the room they need: no label, button, column title or menu
// entry is cut.
TEST_P(LanguageWindow, NothingIsClipped) {
  OpenWindowOnFixture("five_accounts/prefs.js");
  for (QWidget* widget : window_->findChildren<QWidget*>()) {
    // A hidden widget may not have been laid out yet, so its width says nothing about clipping.
    if (!widget->isVisible()) continue;
    if (qobject_cast<QLabel*>(widget) == nullptr &&
        qobject_cast<QAbstractButton*>(widget) == nullptr) {
      continue;
    }
    EXPECT_GE(widget->width(), widget->sizeHint().width())
        << widget->metaObject()->className() << " " << widget->objectName().toStdString();
  }
  QHeaderView& header = *List().header();
  for (int section = 0; section < header.count(); ++section) {
    EXPECT_GE(header.sectionSize(section), header.sectionSizeHint(section)) << section;
  }
  QMenuBar& bar = *window_->menuBar();
  for (QAction* action : bar.actions()) {
    EXPECT_LE(bar.actionGeometry(action).right(), bar.width()) << action->text().toStdString();
    QMenu& menu = *action->menu();
    // The menu has not been opened, so its style and font are applied here before anything is
    // measured.
    menu.ensurePolished();
    for (QAction* entry : menu.actions()) {
      if (entry->isSeparator()) continue;
      const QFontMetrics metrics(menu.font());
      // The "&" is not drawn, so it is removed before measuring: "&Datei" would count as "Datei".
      EXPECT_GE(menu.actionGeometry(entry).width(),
                metrics.horizontalAdvance(QString(entry->text()).remove('&')))
          << entry->text().toStdString();
    }
  }
}

// The identities and outgoing-server dialogs too: every button and column
// title in full, the title in the catalog's words.
TEST_P(LanguageWindow, TheListDialogsFitTheirTexts) {
  // Two identities and two servers, because the identities command is disabled for an account that
  // has just one.
  OpenWindowOn(
      "user_pref(\"mail.account.account1.identities\", \"id1,id2\");\r\n"
      "user_pref(\"mail.account.account1.server\", \"server1\");\r\n"
      "user_pref(\"mail.accountmanager.accounts\", \"account1\");\r\n"
      "user_pref(\"mail.identity.id1.fullName\", \"Ann\");\r\n"
      "user_pref(\"mail.identity.id2.fullName\", \"Bo\");\r\n"
      "user_pref(\"mail.server.server1.name\", \"Alpha\");\r\n"
      "user_pref(\"mail.smtpserver.smtp1.hostname\", \"a.invalid\");\r\n"
      "user_pref(\"mail.smtpserver.smtp2.hostname\", \"b.invalid\");\r\n"
      "user_pref(\"mail.smtpservers\", \"smtp1,smtp2\");\r\n");
  SelectRow(0);
  for (const char* name : {"aIdentities", "aOutgoingServers"}) {
    SCOPED_TRACE(name);
    QString title;
    QTimer::singleShot(0, [&title] {
      auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
      // Without a dialog the title stays empty, and the check after the trigger reports it.
      if (dialog == nullptr) return;
      title = dialog->windowTitle();
      for (QWidget* widget : dialog->findChildren<QWidget*>()) {
        if (!widget->isVisible() || (qobject_cast<QLabel*>(widget) == nullptr &&
                                     qobject_cast<QAbstractButton*>(widget) == nullptr)) {
          continue;
        }
        EXPECT_GE(widget->width(), widget->sizeHint().width())
            << widget->objectName().toStdString();
      }
      QHeaderView& header = *dialog->findChild<QTreeView*>()->header();
      for (int section = 0; section < header.count(); ++section) {
        EXPECT_GE(header.sectionSize(section), header.sectionSizeHint(section)) << section;
      }
      // Ends the dialog's own event loop; until then the trigger below does not return.
      dialog->done(QDialog::Rejected);
    });
    Action(name).trigger();
    EXPECT_FALSE(title.isEmpty());
    // These are the first words of the English titles, so an untranslated title fails.
    EXPECT_FALSE(title.startsWith(QStringLiteral("Identities")) ||
                 title.startsWith(QStringLiteral("Outgoing")))
        << title.toStdString();
  }
}

// The language code becomes the end of the test's name. googletest allows only letters, digits and
// underscores there, so a code such as "pt-BR" would have to be rewritten first.
INSTANTIATE_TEST_SUITE_P(Catalogs, LanguageWindow, ::testing::ValuesIn(kExpected),
                         [](const auto& test) { return std::string(test.param.language); });

}  // namespace
}  // namespace quenmarch::test
