// File ▸ Open…: the same choice, check and remembering as at start-up, while
// the program runs on.

#include <gtest/gtest.h>

#include <QAction>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/app/startup_fixture.h"
#include "tests/support/frozen_clock.h"
#include "tests/ui/scripted_dialogs.h"
#include "ui/FormUnitMain.h"

namespace quenmarch::test {
namespace {

// Starts each test with the window already open on First(), which has accounts; Second() has none,
// so a switch of file also shows in the rows.
class OpenFileTest : public StartupTest {
 protected:
  OpenFileTest() {
    for (const char* sub : {"first", "second"}) {
      std::filesystem::create_directory(Folder() + "/" + sub);
    }
    CopyFile(SampleProfilePath(), First());
    CopyFile(AppDataPath("no_accounts.prefs.js"), Second());
    dialogs_.fileAnswers.push_back(First());
    EXPECT_TRUE(window_.FormShow());
    // Forgets the start-up proposal, so the tests count only the dialogs that Open() brings up.
    dialogs_.proposedFiles.clear();
  }
  std::string First() const { return Folder() + "/first/prefs.js"; }
  std::string Second() const { return Folder() + "/second/prefs.js"; }
  // Answers must be queued before this call, since the dialogs are answered while the action runs.
  void Open() { window_.findChild<QAction*>("aOpen")->trigger(); }

  ScriptedDialogs dialogs_;
  FrozenClock clock_{{2024, 3, 5, 14, 7, 9}};
  // Declared last because it is built from dialogs_ and clock_, and so it is also destroyed before
  // them.
  TformMain window_{dialogs_, clock_};
};

TEST_F(OpenFileTest, OpensAnotherFileAndRemembersIt) {
  dialogs_.fileAnswers.push_back(Second());
  Open();
  EXPECT_EQ(dialogs_.proposedFiles, std::vector<std::string>{First()});
  EXPECT_EQ(window_.PrefsFileName(), Second());
  EXPECT_EQ(StoredLastFile(), Second());
  EXPECT_TRUE(window_.RowAccountNumbers().empty());
  // The second file names no account: the window says so.
  ASSERT_EQ(dialogs_.errors.size(), 1u);
  EXPECT_EQ(dialogs_.errors[0].text.toStdString(),
            "The file \"" + Second() + "\" holds no Thunderbird accounts.");
}

TEST_F(OpenFileTest, CancelledOrRefusedKeepsTheFileAndItsRows) {
  const std::vector<std::string> rows = window_.RowAccountNumbers();
  // With no rows at the start, the comparison at the end would prove nothing.
  ASSERT_FALSE(rows.empty());
  // An empty answer is a cancel and raises no error; the missing name raises one. Hence two
  // proposals but a single error below.
  dialogs_.fileAnswers.push_back(std::nullopt);
  Open();
  dialogs_.fileAnswers.push_back(Folder() + "/nosuch.js");
  Open();
  EXPECT_EQ(dialogs_.proposedFiles.size(), 2u);
  ASSERT_EQ(dialogs_.errors.size(), 1u);
  EXPECT_EQ(dialogs_.errors[0].caption, "Error");
  EXPECT_EQ(dialogs_.errors[0].text, "No valid filename selected: the name is no existing file.");
  EXPECT_EQ(window_.PrefsFileName(), First());
  EXPECT_EQ(StoredLastFile(), First());
  EXPECT_EQ(window_.RowAccountNumbers(), rows);
  EXPECT_FALSE(window_.findChild<QAction*>("aSave")->isEnabled());  // nothing arranged
}

TEST_F(OpenFileTest, AnUnsavedOrderIsAskedAboutFirst) {
  // Sorting changes the order only in memory, which is what makes Open() ask.
  window_.findChild<QAction*>("aSortByServerName")->trigger();
  ASSERT_TRUE(window_.Editor().IsModified());
  const std::string before = StoredLastFile().value_or("");
  // Discard: the other file is opened and the sorted order is gone unsaved.
  dialogs_.saveChoices = {UnsavedAnswer::kDiscard};
  dialogs_.fileAnswers.push_back(Second());
  Open();
  EXPECT_EQ(dialogs_.saveQuestions.size(), 1u);
  EXPECT_EQ(window_.PrefsFileName(), Second());
  EXPECT_FALSE(window_.Editor().IsModified());
  EXPECT_FALSE(window_.Editor().CanUndo());  // a new file starts a new history
  // The stored name was read before the switch, so this shows that sorting alone left it as it
  // was.
  EXPECT_EQ(before, First());
}

}  // namespace
}  // namespace quenmarch::test
