// Every branch of every flow of the document, as rows of tables: the files in a
// temporary folder, the settings store in a file of its own, Thunderbird's lock
// held by a real process, the user's answers scripted.

#include "document/document.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "document/title_name.h"
#include "document/window_texts.h"
#include "editor/account_marks.h"
#include "prefs/file_error.h"
#include "regtools/last_file.h"
#include "save/profile_guard.h"
#include "save/save_preferences.h"
#include "tests/document/scripted_prompts.h"
#include "tests/support/frozen_clock.h"
#include "tests/support/other_process.h"
#include "tests/support/scoped_environment.h"
#include "tests/support/temp_folder.h"

namespace quenmarch::test {
namespace {

namespace fs = std::filesystem;

// The frozen clock gives every save and backup in these tests this one moment, so the expected
// file names and status texts can be compared exactly.
constexpr LocalDateTime kSaveTime{2024, 3, 5, 14, 7, 9};
// This spells kSaveTime with each field padded to two digits: month 3 becomes 03, hour 14 stays
// 14, minute 7 becomes 07. The two constants must change together. Otherwise BackupPath() names a
// file that no save creates, and the checks that no backup exists would pass whatever the document
// did.
constexpr const char* kBackupSuffix = ".2024-03-05_14-07-09.backup";
// Handed to each Document as the caption of its message boxes; the failed-save test expects it on
// the error box.
constexpr const char* kCaption = "Quenmarch";

// Accounts 1 to 4, stored in the order 2, 4, 1, 3.
std::string Prefs(const std::string& order = "account2,account4,account1,account3",
                  const std::string& extra = {}) {
  // Account N uses server N. The server names mix upper and lower case, and the stored order reads
  // Bravo, Charlie, delta, alpha, so sorting by name has something to change. No default account
  // is named, which is what makes a save of a new order pin one. The text in `extra` goes in just
  // before the order line, and lines end in CRLF so that byte comparisons also cover line endings.
  return "user_pref(\"mail.account.account1.server\", \"server1\");\r\n"
         "user_pref(\"mail.account.account2.server\", \"server2\");\r\n"
         "user_pref(\"mail.account.account3.server\", \"server3\");\r\n"
         "user_pref(\"mail.account.account4.server\", \"server4\");\r\n" +
         extra + "user_pref(\"mail.accountmanager.accounts\", \"" + order +
         "\");\r\n"
         "user_pref(\"mail.server.server1.name\", \"delta@example.org\");\r\n"
         "user_pref(\"mail.server.server1.type\", \"imap\");\r\n"
         "user_pref(\"mail.server.server2.name\", \"Bravo\");\r\n"
         "user_pref(\"mail.server.server2.type\", \"imap\");\r\n"
         "user_pref(\"mail.server.server3.name\", \"alpha\");\r\n"
         "user_pref(\"mail.server.server3.type\", \"imap\");\r\n"
         "user_pref(\"mail.server.server4.name\", \"Charlie\");\r\n"
         "user_pref(\"mail.server.server4.type\", \"imap\");\r\n";
}
// A user.js line that sets the account order; its value differs from the orders arranged here, but
// what the tests look at is the warning or question it brings up.
const std::string kUserJsOrder = "user_pref(\"mail.accountmanager.accounts\", \"account1\");\n";
// A complete fifth account, with a server, a name and a type, so it loads as a normal row. The
// marks test uses an account 5 without a server to get a skipped row instead.
const std::string kAccountFive =
    "user_pref(\"mail.account.account5.server\", \"server5\");\r\n"
    "user_pref(\"mail.server.server5.name\", \"echo\");\r\n"
    "user_pref(\"mail.server.server5.type\", \"imap\");\r\n";

// Fixture built afresh for each TEST_F: a temporary folder holds the profile, the home folder and
// the settings store, and one Document runs against scripted answers and a fixed time. The order
// of the members matters, because they are constructed as declared. The folder comes first since
// both environment variables point into it, and the prompts and the clock come before the document
// that is given them. Destruction runs backwards, so the document goes first and the folder last.
class DocumentTest : public ::testing::Test {
 protected:
  // Both environment variables are redirected before document_ is constructed, so neither the
  // settings store nor the profile search reaches the real user's files.
  DocumentTest()
      : registry_("QUENMARCH_REGISTRY", folder_.File("registry.sqlite3")),
        home_("HOME", folder_.File("home")),
        document_(prompts_, clock_, kCaption) {
    // The home folder stays empty, so no Thunderbird profile is found there. Titles then fall back
    // to the folder name "profile", and Start() has only the home folder to propose.
    fs::create_directory(folder_.File("home"));
    fs::create_directory(folder_.File("profile"));
  }

  std::string PrefsPath() const { return folder_.File("profile/prefs.js"); }
  // Valid for any save in a test because the clock stands still; loops that save more than once
  // therefore delete the previous backup or the whole profile folder between cases.
  std::string BackupPath() const { return PrefsPath() + kBackupSuffix; }
  std::string Profile() const { return folder_.File("profile"); }

  // Writes prefs.js and opens it; the order then moved: account 1 to the top.
  void OpenArranged(const std::string& bytes = Prefs()) {
    // Positions count from 0, so MoveToTop(2) on the rows 2, 4, 1, 3 takes account 1 and gives 1,
    // 2, 4, 3. The test changes the editor directly, so it has to report the change through
    // Edited() itself. A failed ASSERT here leaves this helper but not the test that called it.
    WriteBytes(PrefsPath(), bytes);
    ASSERT_TRUE(document_.Open(PrefsPath()));
    ASSERT_TRUE(document_.Editor().MoveToTop(2));
    document_.Edited();
    ASSERT_TRUE(document_.ShowsModified());
  }
  // Thunderbird sent from account 2, the first loaded: the save names it.
  static std::string Arranged(const std::string& extra = {}) {
    // The order that OpenArranged() leaves behind, written as the file would hold it.
    const std::string order = "account1,account2,account4,account3";
    std::string bytes = Prefs(order, extra);
    const std::string orderLine = order + "\");\r\n";
    // The new line belongs directly after the order line: the position is where that line starts
    // plus its length, CRLF included. Searching for the whole order with its closing characters
    // keeps the match away from the account lines, which also contain "account1" and the like.
    bytes.insert(bytes.find(orderLine) + orderLine.size(),
                 "user_pref(\"mail.accountmanager.defaultaccount\", \"account2\");\r\n");
    return bytes;
  }
  // The status after the first save of an arranged order.
  std::string SavedText() const {
    // Two sentences joined by a space: where the file and its backup are, then the default that
    // was pinned. "Bravo" is the name of server 2, which belongs to account 2.
    return SavedStatusText(PrefsPath(), BackupPath()) + " " + PinnedDefaultSavedText("Bravo");
  }
  // Account numbers from top to bottom without the "account" prefix, so the order just loaded from
  // Prefs() reads 2, 4, 1, 3.
  std::vector<std::string> Rows() const { return document_.Editor().OrderToSave(); }

  TempFolder folder_;
  ScopedEnvironment registry_;
  ScopedEnvironment home_;
  ScriptedPrompts prompts_;
  FrozenClock clock_{kSaveTime};
  Document document_;
};

// --- Open and start-up ---------------------------------------------------

TEST(TitleName, NamesTheProfileElseItsFolderElseTheFile) {
  ThunderbirdProfile work;
  work.name = "Work";
  work.prefsFile = "/home/u/.thunderbird/ab12.work/prefs.js";
  // One known profile is enough: the first case matches its prefsFile exactly, and the others fall
  // through to the path itself.
  const std::vector<ThunderbirdProfile> profiles = {work};
  struct Case {
    const char* fileName;
    const char* title;
  };
  // A file called prefs.js says nothing about itself, so its folder stands in for it:
  // cd34.default. Any other name is used as it is, so saved-prefs.js does not become "old". A bare
  // prefs.js has no folder to borrow from and keeps its own name.
  const std::vector<Case> cases = {
      {"/home/u/.thunderbird/ab12.work/prefs.js", "Work"},
      {"/home/u/old/cd34.default/prefs.js", "cd34.default"},
      {"/home/u/old/saved-prefs.js", "saved-prefs.js"},
      {"prefs.js", "prefs.js"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TitleNameOf(c.fileName, profiles), c.title) << c.fileName;
  }
}

// One Document goes through all the cases in turn, so each also shows that the title, the status
// and the messages of the case before do not linger.
TEST_F(DocumentTest, OpenReportsWhatItFound) {
  struct Case {
    const char* name;
    std::optional<std::string> bytes;  // none: no file
    bool read;
    // What Save() returns when nothing has been arranged: true also covers having nothing to
    // write.
    bool savable;
    std::vector<std::string> log;
    bool statusShown;
  };
  // Reading and saving are judged separately. A file without accounts opens with true, yet shows
  // an error box and cannot be saved. In the last case the order lists account9, which has no
  // prefs of its own, so the entry is skipped and reported in the status line and not in a box.
  const std::vector<Case> cases = {
      {"accounts", Prefs(), true, true, {}, false},
      {"no file",
       std::nullopt,
       false,
       false,
       {"error: " + ErrorBoxText(CannotOpenFileText(PrefsPath(), SystemReason(ENOENT)))},
       false},
      {"no accounts",
       std::string("user_pref(\"a\", 1);\r\n"),
       true,
       false,
       {"error: " + ErrorBoxText(NoAccountsText(PrefsPath()))},
       false},
      {"skipped entries",
       Prefs("account2,account9,account4,account1,account3"),
       true,
       true,
       {},
       true},
  };
  EXPECT_EQ(document_.Title(), ProgramTitleText());  // before the first file
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    prompts_.log.clear();
    // Removing a file that is not there is no error for fs::remove, so this also works in the
    // first case; without it the "no file" case would find the bytes of the case before.
    fs::remove(PrefsPath());
    if (c.bytes) WriteBytes(PrefsPath(), *c.bytes);
    EXPECT_EQ(document_.Open(PrefsPath()), c.read);
    // The title names the file that was asked for even when it could not be read.
    EXPECT_EQ(document_.Title(), WindowTitleText("profile"));
    EXPECT_EQ(prompts_.log, c.log);
    // Nothing arranged yet: nothing to save.
    EXPECT_FALSE(document_.Enabled(Command::kSave, std::nullopt));
    // A file that cannot be read may still be put right from a backup.
    EXPECT_TRUE(document_.Enabled(Command::kRestoreBackup, std::nullopt));
    EXPECT_EQ(document_.Status().text.empty(), !c.statusShown);
    EXPECT_EQ(document_.Status().details.empty(), !c.statusShown);
    if (c.bytes) {
      EXPECT_EQ(ReadBytes(PrefsPath()), *c.bytes);
    }
    // Asked anyway, a Save writes nothing; skipped entries it would drop.
    if (c.statusShown) continue;
    prompts_.log.clear();
    // With accounts loaded and nothing arranged, Save() succeeds without writing. After a failed
    // or empty load it returns false, and the empty log shows that the error given at opening is
    // not repeated.
    EXPECT_EQ(document_.Save(), c.savable);
    EXPECT_TRUE(prompts_.log.empty());
    if (c.bytes) {
      EXPECT_EQ(ReadBytes(PrefsPath()), *c.bytes);
    }
    EXPECT_FALSE(fs::exists(BackupPath()));
  }
}

// What would stop the Save is said as the file opens, not after the work.
// The report the status line sums up, whole in a box; offered while there is one.
TEST_F(DocumentTest, StatusDetailsShowTheWholeReport) {
  // The order names account9, which has no prefs, and that gives the load something to report.
  WriteBytes(PrefsPath(), Prefs("account2,account4,account1,account3,account9"));
  ASSERT_TRUE(document_.Open(PrefsPath()));
  ASSERT_FALSE(document_.Status().details.empty());
  EXPECT_TRUE(document_.Enabled(Command::kStatusDetails, std::nullopt));
  prompts_.log.clear();
  document_.ShowStatusDetails();
  EXPECT_EQ(prompts_.log, std::vector<std::string>{"information: " + document_.Status().details});
  EXPECT_EQ(prompts_.captions.back(), kStatusDetailsCaption);

  ASSERT_TRUE(document_.Editor().MoveToTop(2));
  document_.Edited();  // the report no longer holds
  EXPECT_FALSE(document_.Enabled(Command::kStatusDetails, std::nullopt));
  prompts_.log.clear();
  // Called although the command is disabled: with no report left, no empty box may appear.
  document_.ShowStatusDetails();
  EXPECT_TRUE(prompts_.log.empty());
}

TEST_F(DocumentTest, OpenSaysWhatWouldStopTheSave) {
  struct Case {
    const char* name;
    // These three obstacles are independent of each other, so the last case can combine them all.
    bool held;
    bool readOnly;
    bool userJs;
  };
  const std::vector<Case> cases = {
      {"nothing in the way", false, false, false},
      {"Thunderbird holds the profile", true, false, false},
      {"read-only", false, true, false},
      {"user.js sets the order", false, false, true},
      {"all three, in the order Save meets them", true, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Starting from a new folder clears the read-only prefs.js, the user.js and the lock file of
    // the previous case. Overwriting alone would not do, because a prefs.js with mode 0444 refuses
    // an ordinary user's write.
    fs::remove_all(Profile());
    fs::create_directory(Profile());
    WriteBytes(PrefsPath(), Prefs());
    if (c.readOnly) chmod(PrefsPath().c_str(), 0444);
    if (c.userJs) WriteBytes(Profile() + "/user.js", kUserJsOrder);
    // Built in the order Save() meets the obstacles: the lock, then the read-only file, then
    // user.js. The vectors are compared element by element, so a change in the order of the
    // warnings fails too.
    std::vector<std::string> expected;
    if (c.held) expected.push_back(HeldAtOpenText(Profile()));
    if (c.readOnly) expected.push_back(CannotSaveAtOpenText(PrefsPath(), "it is read-only"));
    if (c.userJs) expected.push_back(UserJsOverridesText(Profile() + "/user.js"));
    {
      // The optional lives in an inner scope so that the process, and with it the lock, ends at
      // the closing brace, before the file is opened a second time.
      std::optional<OtherProcess> thunderbird;
      if (c.held) {
        thunderbird.emplace(Profile() + "/.parentlock");
        ASSERT_TRUE(thunderbird->ready());
      }
      ASSERT_TRUE(document_.Open(PrefsPath()));
      EXPECT_EQ(document_.Warnings(), expected);
      // Where no bar shows them, the status line leads with them.
      const StatusLine line = document_.StatusWithWarnings();
      EXPECT_EQ(line.text.empty(), expected.empty());
      if (!expected.empty()) {
        // rfind with position 0 tests for a prefix: the text has to start with the first warning,
        // while the details have to contain the last one as well.
        EXPECT_EQ(line.text.rfind(expected.front(), 0), 0U);
        EXPECT_NE(line.details.find(expected.back()), std::string::npos);
      }
    }
    // Opened again once Thunderbird has closed, the file tells what still holds.
    if (c.held) expected.erase(expected.begin());
    ASSERT_TRUE(document_.Open(PrefsPath()));
    EXPECT_EQ(document_.Warnings(), expected);
  }
  // The last case left its user.js in the profile, so an empty list here shows that a failed read
  // suppresses the warnings even though one would still apply.
  fs::remove(PrefsPath());
  EXPECT_FALSE(document_.Open(PrefsPath()));
  EXPECT_TRUE(document_.Warnings().empty());  // the read error says it all
}

TEST_F(DocumentTest, StartAsksChecksRemembersAndOpens) {
  struct Case {
    const char* name;
    // The name already in the settings store before the start; none means an empty store.
    std::optional<std::string> remembered;
    std::string answer;  // the open dialog's: "" cancels
    bool started;
    std::string proposed;
    std::vector<std::string> log;
    // What the store holds afterwards. It stays empty both for a cancelled dialog and for a
    // refused name, so a bad choice is not proposed at the next start.
    std::string rememberedAfter;
  };
  const std::string prefs = PrefsPath();
  // The trailing slash is part of the expected proposal: it names a folder to look in and not a
  // file.
  const std::string home = folder_.File("home") + "/";
  const std::vector<Case> cases = {
      {"first start without profiles proposes the home folder",
       std::nullopt,
       prefs,
       true,
       home,
       {"file: " + home},
       prefs},
      {"the remembered name is proposed", prefs, prefs, true, prefs, {"file: " + prefs}, prefs},
      {"cancelled", std::nullopt, "", false, home, {"file: " + home}, ""},
      {"a folder is no file",
       std::nullopt,
       Profile(),
       false,
       home,
       {"file: " + home, "error: " + std::string(kNoValidFileAtStartText)},
       ""},
  };
  WriteBytes(prefs, Prefs());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Deleting the store forgets the name remembered by the case before, which would otherwise be
    // proposed in place of the home folder.
    fs::remove(folder_.File("registry.sqlite3"));
    if (c.remembered) {
      ASSERT_TRUE(WriteLastFile(*c.remembered));
    }
    // A new Document for each case, created after the store has been prepared, so that no rows
    // from an earlier start are counted.
    Document document(prompts_, clock_, kCaption);
    prompts_.log.clear();
    prompts_.answers = {c.answer};
    EXPECT_EQ(document.Start(), c.started);
    EXPECT_EQ(prompts_.log, c.log);
    // Starts empty, so a store without a remembered name compares equal to the "" in the table.
    std::string remembered;
    ReadLastFile(remembered);
    EXPECT_EQ(remembered, c.rememberedAfter);
    EXPECT_EQ(document.Editor().RowCount(), c.started ? 4U : 0U);
  }
  // Captions are not cleared between cases, so the last one belongs to the refused folder. This
  // check relies on that case staying at the end of the table.
  EXPECT_EQ(prompts_.captions.back(), RefusedNameCaption());
}

TEST_F(DocumentTest, OpenChosenAsksAboutTheUnsavedOrderFirst) {
  const std::string other = folder_.File("other.js");
  WriteBytes(other, Prefs("account3"));
  struct Case {
    const char* name;
    std::deque<std::string> answers;
    std::string fileAfter;
    // The number of prompts in all: one for the unsaved order, a second for the file dialog, and a
    // third for the error box when the chosen name is no file.
    std::size_t questions;
  };
  // Discarding gives permission to go on but does not yet drop the open file. When the dialog is
  // then cancelled, or the name turns out to be no file, the document still has prefs.js open.
  const std::vector<Case> cases = {
      {"cancel keeps everything", {"cancel"}, PrefsPath(), 1},
      {"discard, then the dialog cancelled", {"discard", ""}, PrefsPath(), 2},
      {"discard, then another file", {"discard", other}, other, 2},
      {"discard, then a name that is no file",
       {"discard", folder_.File("gone.js")},
       PrefsPath(),
       3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    OpenArranged();
    prompts_.log.clear();
    prompts_.answers = c.answers;
    document_.OpenChosen();
    EXPECT_EQ(document_.FileName(), c.fileAfter);
    EXPECT_EQ(prompts_.log.size(), c.questions);
    EXPECT_EQ(prompts_.log[0], "unsaved: " + std::string(kUnsavedOrderQuestion));
    // Neither discarding nor opening another file may write the arranged order to the old one.
    EXPECT_EQ(ReadBytes(PrefsPath()), Prefs());
  }
}

// --- Save and its questions ---------------------------------------------

TEST_F(DocumentTest, SaveAsksAboutUserJsBesideTheRealFile) {
  struct Case {
    const char* name;
    bool linked;  // prefs.js a link to the real file in another folder
    bool userJs;
    std::string answer;
    bool saved;
  };
  const std::vector<Case> cases = {
      {"no user.js", false, false, "", true},
      {"user.js, saved all the same", false, true, "yes", true},
      {"user.js, cancelled", false, true, "no", false},
      {"a linked prefs.js is asked about its real folder's user.js", true, true, "no", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(Profile());
    // remove_all deletes a symbolic link itself and not what it points to, so the real folder
    // needs its own removal.
    fs::remove_all(folder_.File("real"));
    fs::create_directory(Profile());
    std::string userJsFolder = Profile();
    if (c.linked) {
      fs::create_directory(folder_.File("real"));
      WriteBytes(folder_.File("real/prefs.js"), Prefs());
      fs::create_symlink(folder_.File("real/prefs.js"), PrefsPath());
      // With a link, user.js is placed beside the real file and not beside the link, so the
      // question comes up only if Save() resolves the link before it looks.
      userJsFolder = folder_.File("real");
    } else {
      WriteBytes(PrefsPath(), Prefs());
    }
    if (c.userJs) WriteBytes(userJsFolder + "/user.js", kUserJsOrder);
    ASSERT_TRUE(document_.Open(PrefsPath()));
    // Edited() is left out here: Save() takes the order from the editor and does not depend on
    // having been told of the change.
    document_.Editor().MoveToTop(2);
    prompts_.log.clear();
    prompts_.answers = {c.answer};
    EXPECT_EQ(document_.Save(), c.saved);
    std::vector<std::string> log;
    if (c.userJs) {
      log.push_back("continue: " +
                    UserJsQuestionText(UserJsOverridesText(userJsFolder + "/user.js")));
    }
    EXPECT_EQ(prompts_.log, log);
    EXPECT_EQ(ReadBytes(PrefsPath()), c.saved ? Arranged() : Prefs());
    EXPECT_EQ(document_.ShowsModified(), !c.saved);
    EXPECT_EQ(document_.Status().text, c.saved ? SavedText() : "");
  }
}

// The file names no default: Thunderbird sends from account 2, the first
// loaded, and a new order must not change that behind the user's back.
TEST_F(DocumentTest, ANewOrderKeepsThunderbirdsDefaultAndSaysSoOnce) {
  OpenArranged();
  ASSERT_TRUE(document_.Save());
  EXPECT_EQ(ReadBytes(PrefsPath()), Arranged());
  EXPECT_EQ(document_.Status().text, SavedText());
  // Now the file names it: the next Save says nothing more about it.
  ASSERT_TRUE(document_.Editor().MoveToBottom(0));
  document_.Edited();
  ASSERT_TRUE(document_.Save());
  EXPECT_EQ(document_.Status().text.find(PinnedDefaultSavedText("Bravo")), std::string::npos);
  EXPECT_NE(ReadBytes(PrefsPath()).find("defaultaccount\", \"account2\""), std::string::npos);
}

// What the window draws from, counted.
struct CountingView final : DocumentView {
  void RowsReplaced() override { ++replaced; }
  void RowMarksChanged() override { ++marksChanged; }
  void StateChanged() override {}
  int replaced = 0;
  int marksChanged = 0;
};

// After a Save the order names every row: none keeps "saving adds it"; a row
// Thunderbird skips keeps its mark. The window is told to draw the marks again.
TEST_F(DocumentTest, ASaveRecomputesTheMarks) {
  CountingView view;
  document_.SetView(&view);
  // Account 5 has an identity but no server, which is what makes its row a skipped one. Account 3
  // is complete but missing from the order passed below, so its row gets the "not in order" mark.
  const std::string noServer = "user_pref(\"mail.account.account5.identities\", \"id1\");\r\n";
  OpenArranged(Prefs("account2,account4,account1", noServer));
  const AccountEditor& editor = document_.Editor();
  // Looks a row up by its account number, because positions shift when rows move. An account
  // without a row also yields kNone, so the two assertions before the Save are what prove that
  // rows 3 and 5 exist.
  const auto markOf = [&editor](const std::string& number) {
    for (std::size_t position = 0; position < editor.RowCount(); ++position) {
      if (editor.RowAt(position).accountNumber == number) {
        return RowMarkOf(editor, position, editor.DefaultAccount());
      }
    }
    return RowMark::kNone;
  };
  ASSERT_EQ(markOf("3"), RowMark::kNotInOrder);
  ASSERT_EQ(markOf("5"), RowMark::kSkipped);
  ASSERT_TRUE(document_.Save());
  EXPECT_EQ(markOf("3"), RowMark::kNone);
  EXPECT_EQ(markOf("5"), RowMark::kSkipped);
  EXPECT_EQ(view.marksChanged, 1);
  EXPECT_EQ(view.replaced, 1);  // the load only: the rows and the selection stay
  // document_ belongs to the fixture and outlives this local view, so the pointer is taken back
  // before the view goes out of scope.
  document_.SetView(nullptr);
}

// "Nothing to save" leaves the pinned default pinned: the next new order still
// writes the default Thunderbird used at load.
TEST_F(DocumentTest, NothingToSaveKeepsThePinnedDefault) {
  WriteBytes(PrefsPath(), Prefs());
  ASSERT_TRUE(document_.Open(PrefsPath()));
  ASSERT_TRUE(document_.Save());
  ASSERT_EQ(document_.Status().text, kNothingToSaveText);
  // Account 1 is now at the top. Without a pinned default in the file, Thunderbird would start to
  // send from it, although account 2 was its default when the file was loaded.
  ASSERT_TRUE(document_.Editor().MoveToTop(2));
  document_.Edited();
  ASSERT_TRUE(document_.Save());
  EXPECT_EQ(ReadBytes(PrefsPath()), Arranged());
  EXPECT_EQ(document_.Status().text, SavedText());
}

// Nothing to write, nothing written: no backup, no question, not even while
// Thunderbird holds the profile; "Nothing to save" says why.
TEST_F(DocumentTest, ASaveThatWouldChangeNothingWritesNothing) {
  struct Case {
    const char* name;
    // Runs after the file has been opened, so it can change the editor, the file or both.
    std::function<void()> arrange;
    bool offered;  // Save enabled
  };
  // Whether Save is offered depends on the rows, while whether it writes depends on the file. In
  // the last case the rows differ from what was loaded, so Save is enabled, but the bytes it would
  // produce are already on disk. That is also why the changed file leads to no reload question.
  const std::vector<Case> cases = {
      {"as opened", [] {}, false},
      {"moved and moved back",
       [this] {
         ASSERT_TRUE(document_.Editor().MoveToTop(2));
         ASSERT_TRUE(document_.Editor().Undo());
       },
       false},
      {"the file already holds the arranged order",
       [this] {
         ASSERT_TRUE(document_.Editor().MoveToTop(2));
         WriteBytes(PrefsPath(), Arranged());
       },
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteBytes(PrefsPath(), Prefs());
    ASSERT_TRUE(document_.Open(PrefsPath()));
    c.arrange();
    document_.Edited();
    EXPECT_EQ(document_.Enabled(Command::kSave, std::nullopt), c.offered);
    // Read after the arranging step, because the last case has replaced the file's content by
    // then.
    const std::string before = ReadBytes(PrefsPath());
    prompts_.log.clear();
    {
      // With the profile held, a Save that had something to write would ask about waiting. The
      // empty log shows that the comparison with the file comes before the lock can matter.
      const OtherProcess thunderbird(Profile() + "/.parentlock");
      ASSERT_TRUE(thunderbird.ready());
      EXPECT_TRUE(document_.Save());
    }
    EXPECT_TRUE(prompts_.log.empty());
    EXPECT_FALSE(document_.IsWaiting());
    EXPECT_EQ(document_.Status().text, kNothingToSaveText);
    EXPECT_FALSE(document_.ShowsModified());
    EXPECT_EQ(ReadBytes(PrefsPath()), before);
    EXPECT_FALSE(fs::exists(BackupPath()));
  }
}

// A user.js default undoes only a default that Set as Default chose; one that
// sets both prefs is asked about in one question.
TEST_F(DocumentTest, SaveAsksAboutAUserJsDefaultOnlyWhenItSavesADefault) {
  // Single quotes and a line break inside the call are ordinary JavaScript, so the setting has to
  // be found in this form as well.
  const std::string userJsDefault =
      "user_pref('mail.accountmanager.defaultaccount',\n 'account2');\n";
  const std::string userJs = Profile() + "/user.js";
  struct Case {
    const char* name;
    std::string userJsBytes;
    bool setsDefault;
    std::string question;  // empty: none asked, and saved
  };
  // In the first case the Save does write a default, the pinned account 2, but nobody chose it, so
  // user.js overriding it is not worth a question.
  const std::vector<Case> cases = {
      {"order only", userJsDefault, false, ""},
      {"default chosen", userJsDefault, true, UserJsOverridesDefaultText(userJs)},
      {"default chosen, user.js sets both", userJsDefault + kUserJsOrder, true,
       "The file \"" + userJs +
           "\" sets the account order and the default account (mail.accountmanager.accounts, "
           "mail.accountmanager.defaultaccount): Thunderbird applies them at its next start, "
           "and they will override the order and the default account saved here."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteBytes(userJs, c.userJsBytes);
    OpenArranged();
    if (c.setsDefault) {
      // The rows are 1, 2, 4, 3 after arranging, so position 3 is account 3, which is not the
      // default already in effect.
      ASSERT_TRUE(document_.Editor().SetAsDefault(3));  // account 3
    }
    prompts_.log.clear();
    // Refusing keeps the file as it was in the cases that ask; in the first case the answer goes
    // unused and the Save succeeds.
    prompts_.answers = {"no"};
    EXPECT_EQ(document_.Save(), c.question.empty());
    EXPECT_EQ(prompts_.log,
              c.question.empty()
                  ? std::vector<std::string>{}
                  : std::vector<std::string>{"continue: " + UserJsQuestionText(c.question)});
    EXPECT_EQ(ReadBytes(PrefsPath()), c.question.empty() ? Arranged() : Prefs());
    fs::remove(BackupPath());
  }
}

TEST_F(DocumentTest, AFailedSaveShowsTheReasonAndKeepsFileAndRows) {
  OpenArranged();
  // Made read-only after opening, so the obstacle is met by Save() itself and not announced when
  // the file is loaded.
  chmod(PrefsPath().c_str(), 0444);
  EXPECT_FALSE(document_.Save());
  ASSERT_EQ(prompts_.log.size(), 1U);
  EXPECT_EQ(prompts_.log[0].rfind("error: ", 0), 0U);
  EXPECT_NE(prompts_.log[0].find(PrefsPath()), std::string::npos);
  // Opening and arranging showed no box, so the first caption belongs to this error.
  EXPECT_EQ(prompts_.captions[0], kCaption);
  EXPECT_EQ(ReadBytes(PrefsPath()), Prefs());
  EXPECT_TRUE(document_.ShowsModified());
}

// The changed-file refusal, its reload offer, and the reload keeping the
// arranged order and the chosen default, the new account after them.
TEST_F(DocumentTest, AFileThatChangedIsOfferedForReload) {
  for (const std::string answer : {"no", "yes"}) {
    SCOPED_TRACE(answer);
    OpenArranged();
    document_.Editor().SetAsDefault(3);  // account 3
    // Another program adds account 5 after the load. Since the set of accounts differs, the Save
    // cannot simply put the arranged order over the file.
    WriteBytes(PrefsPath(), Prefs("account2,account4,account1,account3,account5", kAccountFive));
    prompts_.log.clear();
    prompts_.answers = {answer};
    // False for both answers: accepting the reload loads the file again but saves nothing, so the
    // user can look at the merged order first.
    EXPECT_FALSE(document_.Save());
    ASSERT_EQ(prompts_.log.size(), 1U);
    EXPECT_EQ(prompts_.log[0].rfind("confirm " + std::string(kReloadButton) + ": ", 0), 0U);
    EXPECT_FALSE(fs::exists(BackupPath()));
    if (answer == "no") {
      EXPECT_EQ(Rows(), (std::vector<std::string>{"1", "2", "4", "3"}));
      continue;
    }
    // The arranged order survives the reload, and account 5, which it did not know, goes to the
    // end.
    EXPECT_EQ(Rows(), (std::vector<std::string>{"1", "2", "4", "3", "5"}));
    EXPECT_TRUE(document_.ShowsModified());
    EXPECT_EQ(document_.Editor().DefaultToSave(), std::optional<std::string>("3"));
    // One Undo takes the default back, the next the arranged order.
    ASSERT_TRUE(document_.Editor().Undo());
    ASSERT_TRUE(document_.Editor().Undo());
    EXPECT_FALSE(document_.Editor().IsModified());
  }
}

// --- Save when Thunderbird closes ----------------------------------------

TEST_F(DocumentTest, AHeldProfileIsOfferedTheWaitAndSavedOnceThunderbirdCloses) {
  struct Case {
    const char* name;
    bool userJs;
    std::deque<std::string> answers;
    // Whether the document is left waiting for the lock. This takes a yes to the wait and, where a
    // user.js sets the order, a second yes to that question.
    bool waits;
    // What Thunderbird writes as it closes; empty: nothing.
    std::string writtenOnExit;
    std::string fileAfter;
    std::string statusAfter;
    std::vector<std::string> rowsAfter;
  };
  // A setting that has nothing to do with accounts, such as a closing program may write. It has to
  // survive the Save.
  const std::string exitExtra = "user_pref(\"mail.shell.checkDefaultClient\", false);\r\n";
  const std::string refusal = ThunderbirdRunningText(Profile());
  // What Thunderbird writes at exit decides the outcome. If the accounts are the same, the
  // arranged order goes into the new content, so the expected file is Arranged(exitExtra). If an
  // account was added, the file is loaded again with the arranged order on top, left unwritten,
  // and the status line says so.
  const std::vector<Case> cases = {
      {"declined", false, {"no"}, false, "", Prefs(), "", {"1", "2", "4", "3"}},
      {"declined at the user.js question",
       true,
       {"yes", "no"},
       false,
       "",
       Prefs(),
       "",
       {"1", "2", "4", "3"}},
      {"saved over what Thunderbird wrote as it closed",
       false,
       {"yes"},
       true,
       Prefs("account2,account4,account1,account3", exitExtra),
       Arranged(exitExtra),
       SavedAfterCloseStatusText(PrefsPath(), BackupPath()) + " " + PinnedDefaultSavedText("Bravo"),
       {"1", "2", "4", "3"}},
      {"user.js asked once, then saved",
       true,
       {"yes", "yes"},
       true,
       "",
       Arranged(),
       SavedAfterCloseStatusText(PrefsPath(), BackupPath()) + " " + PinnedDefaultSavedText("Bravo"),
       {"1", "2", "4", "3"}},
      {"Thunderbird added an account: loaded again, not saved",
       false,
       {"yes"},
       true,
       Prefs("account2,account4,account1,account3,account5", kAccountFive),
       Prefs("account2,account4,account1,account3,account5", kAccountFive),
       ChangedWhileWaitingText(PrefsPath()),
       {"1", "2", "4", "3", "5"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(Profile());
    fs::create_directory(Profile());
    if (c.userJs) WriteBytes(Profile() + "/user.js", kUserJsOrder);
    OpenArranged();
    {
      // The lock is taken after the file has been opened, as when Thunderbird is started while the
      // order is being arranged.
      const OtherProcess thunderbird(Profile() + "/.parentlock");
      ASSERT_TRUE(thunderbird.ready());
      prompts_.log.clear();
      prompts_.answers = c.answers;
      // False even when the wait is accepted, because nothing has been written yet; a later
      // WaitTick() does the saving.
      EXPECT_FALSE(document_.Save());
      ASSERT_GE(prompts_.log.size(), 1U);
      EXPECT_EQ(prompts_.log[0],
                "confirm " + SaveWhenClosedButton() + ": " + WaitQuestionText(refusal));
      EXPECT_EQ(prompts_.log.size(), c.userJs ? 2U : 1U);
      EXPECT_EQ(document_.IsWaiting(), c.waits);
      EXPECT_EQ(document_.Status().text, c.waits ? WaitingStatusText(PrefsPath()) : "");
      // Still held: a tick changes nothing.
      document_.WaitTick();
      EXPECT_EQ(document_.IsWaiting(), c.waits);
      EXPECT_EQ(ReadBytes(PrefsPath()), Prefs());
      // Written while the lock is still held, and the process ends at the closing brace. The next
      // tick therefore finds the lock free and the file already changed.
      if (!c.writtenOnExit.empty()) WriteBytes(PrefsPath(), c.writtenOnExit);
    }
    // Thunderbird has closed; its lock file stays behind, unheld.
    document_.WaitTick();
    EXPECT_FALSE(document_.IsWaiting());
    EXPECT_EQ(ReadBytes(PrefsPath()), c.fileAfter);
    EXPECT_EQ(document_.Status().text, c.statusAfter);
    EXPECT_EQ(Rows(), c.rowsAfter);
    // The user.js question was answered before the wait began, so the delayed Save runs without
    // any prompt.
    EXPECT_EQ(prompts_.log.size(), c.userJs ? 2U : 1U);  // nothing more was asked
  }
}

TEST_F(DocumentTest, OpeningAnotherFileEndsTheWait) {
  OpenArranged();
  {
    const OtherProcess thunderbird(Profile() + "/.parentlock");
    ASSERT_TRUE(thunderbird.ready());
    prompts_.answers = {"yes"};
    document_.Save();
    ASSERT_TRUE(document_.IsWaiting());
    // Opening the same prefs.js again is enough to end the wait; the path need not differ.
    ASSERT_TRUE(document_.Open(PrefsPath()));
    EXPECT_FALSE(document_.IsWaiting());
  }
  // The lock is free now, so a wait that was still on would save the arranged order at this tick.
  // The unchanged file shows that it had ended.
  document_.WaitTick();
  EXPECT_EQ(ReadBytes(PrefsPath()), Prefs());
}

// --- Leaving unsaved work ---------------------------------------------------

TEST_F(DocumentTest, MayLeaveFollowsTheAnswer) {
  struct Case {
    const char* name;
    bool arranged;
    std::string answer;
    bool mayLeave;
    bool saved;
  };
  const std::vector<Case> cases = {
      {"nothing to ask", false, "", true, false},
      {"save", true, "save", true, true},
      {"discard", true, "discard", true, false},
      {"cancel", true, "cancel", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The frozen clock gives every save the same backup name, so a backup left by an earlier case
    // is removed first.
    fs::remove(BackupPath());
    WriteBytes(PrefsPath(), Prefs());
    if (c.arranged) {
      OpenArranged();
    } else {
      ASSERT_TRUE(document_.Open(PrefsPath()));
    }
    prompts_.log.clear();
    prompts_.answers = {c.answer};
    // Only cancelling keeps the user here. Saving and discarding both allow leaving, and the
    // file's bytes below tell them apart.
    EXPECT_EQ(document_.MayLeave(), c.mayLeave);
    EXPECT_EQ(prompts_.log.size(), c.arranged ? 1U : 0U);
    EXPECT_EQ(ReadBytes(PrefsPath()), c.saved ? Arranged() : Prefs());
  }
}

// --- Restore ---------------------------------------------------------------

TEST_F(DocumentTest, RestoreChoosesConfirmsAndPutsTheBackupBack) {
  WriteBytes(PrefsPath(), Prefs());
  ASSERT_TRUE(document_.Open(PrefsPath()));
  document_.Editor().MoveToTop(2);
  // This Save leaves Arranged() in prefs.js and Prefs() in the backup, so the bytes of the file
  // show whether a restore took place.
  ASSERT_TRUE(document_.Save());  // the backup holds the stored order
  const std::string backup = BackupPath();
  struct Case {
    const char* name;
    // First the path of the chosen backup, where "" chooses none, then the answer to the
    // confirmation.
    std::deque<std::string> answers;
    bool restored;
  };
  // The case that restores comes last, because it changes the file that the two before it expect
  // to find arranged.
  const std::vector<Case> cases = {
      {"no backup chosen", {""}, false},
      {"not confirmed", {backup, "no"}, false},
      {"restored", {backup, "yes"}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    prompts_.log.clear();
    prompts_.answers = c.answers;
    document_.RestoreBackup();
    ASSERT_EQ(prompts_.offeredBackups.back().size(), 1U);
    EXPECT_EQ(prompts_.offeredBackups.back()[0].entry.path, backup);
    EXPECT_EQ(ReadBytes(PrefsPath()), c.restored ? Prefs() : Arranged());
    // The confirmation follows only once a backup has been chosen. It is then the second entry of
    // the log, after the choice itself.
    if (c.answers.size() > 1) {
      EXPECT_EQ(prompts_.log[1], "confirm " + std::string(kRestoreButton) + ": " +
                                     RestoreQuestionText(PrefsPath(), backup));
    }
  }
  // A restore also loads the file again, so the rows are back in the stored order and not in the
  // arranged one.
  EXPECT_EQ(Rows(), (std::vector<std::string>{"2", "4", "1", "3"}));
  EXPECT_EQ(document_.Status().text.rfind("Restored \"" + backup + "\"", 0), 0U);
}

// --- Commands ----------------------------------------------------------------

TEST_F(DocumentTest, CommandsAreOfferedWhereTheyWouldDoSomething) {
  struct Case {
    Command command;
    // The position of the selected row, or none when no row is selected.
    std::optional<std::size_t> selected;
    bool enabled;
  };
  // Before any file: nothing to save or restore.
  EXPECT_FALSE(document_.Enabled(Command::kSave, std::nullopt));
  EXPECT_FALSE(document_.Enabled(Command::kRestoreBackup, std::nullopt));
  WriteBytes(PrefsPath(), Prefs());
  ASSERT_TRUE(document_.Open(PrefsPath()));
  // Four rows are loaded, at positions 0 to 3. Moving up needs a row above and moving down one
  // below, so position 0 cannot go up and position 3 cannot go down. Position 9 lies past the end
  // and has to be refused like a missing selection, not used as an index.
  const std::vector<Case> cases = {
      {Command::kSave, std::nullopt, false},  // nothing arranged yet
      {Command::kMoveUp, std::nullopt, false},
      {Command::kMoveUp, 0, false},
      {Command::kMoveUp, 1, true},
      {Command::kMoveToTop, 3, true},
      {Command::kMoveDown, 3, false},
      {Command::kMoveToBottom, 9, false},  // no such row
      {Command::kSortByServerName, std::nullopt, true},
      {Command::kUndo, std::nullopt, false},
      {Command::kRedo, std::nullopt, false},
      {Command::kSetAsDefault, 0, false},  // Thunderbird's default, pinned
      {Command::kSetAsDefault, 1, true},
      {Command::kSetAsDefault, std::nullopt, false},
      {Command::kOpen, std::nullopt, true},
      {Command::kAbout, std::nullopt, true},
      {Command::kStatusDetails, std::nullopt, false},  // the status line says it all
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(CommandOf(c.command).name));
    EXPECT_EQ(document_.Enabled(c.command, c.selected), c.enabled);
  }
  // The table of commands has to be in the order of the enum's values, starting at 0, so that an
  // id can serve as an index into it. A command added in a different place in one of the two fails
  // here.
  for (std::size_t i = 0; i < Commands().size(); ++i) {
    EXPECT_EQ(static_cast<std::size_t>(Commands()[i].id), i);
  }
}

}  // namespace
}  // namespace quenmarch::test
