// The first-show flow through the dialog seam: what is proposed, what is refused,
// what is remembered in the real store and what is listed.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QAction>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "tests/app/startup_fixture.h"
#include "tests/support/frozen_clock.h"
#include "tests/ui/scripted_dialogs.h"
#include "ui/FormUnitMain.h"

namespace quenmarch::test {
namespace {

constexpr const char* kNoValidFilename = "No valid filename selected, exiting...";
const std::vector<std::string> kSampleRows{"3", "2", "4", "1"};

struct StartupCase {
  const char* name;
  // Paths below start with "@/", which stands for the test's folder.
  std::optional<std::string> remembered;  // LastFile before the start
  std::optional<std::string> answer;      // the dialog's answer; nothing = cancel
  bool started;                           // FormShow's result
  std::optional<std::string> lastFileAfter;
  std::vector<std::string> rows;
  bool refused;  // the "No valid filename" box was shown
};

void PrintTo(const StartupCase& c, std::ostream* out) { *out << c.name; }

const StartupCase kCases[] = {
    {"FirstRun", std::nullopt, "@/profile/prefs.js", true, "@/profile/prefs.js", kSampleRows,
     false},
    {"SameFileAgain", "@/profile/prefs.js", "@/profile/prefs.js", true, "@/profile/prefs.js",
     kSampleRows, false},
    {"AnotherFile", "@/other/prefs.js", "@/profile/prefs.js", true, "@/profile/prefs.js",
     kSampleRows, false},
    {"NoAccounts", std::nullopt, "@/empty/prefs.js", true, "@/empty/prefs.js", {}, false},
    {"Cancelled", "@/profile/prefs.js", std::nullopt, false, "@/profile/prefs.js", {}, false},
    {"RememberedFileDeleted",
     "@/gone/prefs.js",
     "@/gone/prefs.js",
     false,
     "@/gone/prefs.js",
     {},
     true},
    {"MissingName", std::nullopt, "@/nosuch.js", false, std::nullopt, {}, true},
    {"Folder", std::nullopt, "@/profile", false, std::nullopt, {}, true},
    {"Dated1979", "@/profile/prefs.js", "@/old/prefs.js", false, "@/profile/prefs.js", {}, true},
    {"DatedFirstDayOf1980", std::nullopt, "@/dos/prefs.js", true, "@/dos/prefs.js", kSampleRows,
     false},
    // Opening a pipe would wait for a writer for ever: it is not a file.
    {"Pipe", std::nullopt, "@/pipe", false, std::nullopt, {}, true},
};

class FormShowTest : public StartupTest, public ::testing::WithParamInterface<StartupCase> {
 protected:
  FormShowTest() {
    for (const char* sub : {"profile", "other", "empty", "old", "dos"}) {
      std::filesystem::create_directory(Folder() + "/" + sub);
    }
    CopyFile(SampleProfilePath(), Folder() + "/profile/prefs.js");
    CopyFile(SampleProfilePath(), Folder() + "/other/prefs.js");
    CopyFile(AppDataPath("no_accounts.prefs.js"), Folder() + "/empty/prefs.js");
    CopyFile(SampleProfilePath(), Folder() + "/old/prefs.js");
    SetLocalWriteTime(Folder() + "/old/prefs.js", 1979, 12, 31, 12);
    CopyFile(SampleProfilePath(), Folder() + "/dos/prefs.js");
    SetLocalWriteTime(Folder() + "/dos/prefs.js", 1980, 1, 1, 12);
    EXPECT_EQ(mkfifo((Folder() + "/pipe").c_str(), 0600), 0);
  }

  std::optional<std::string> InFolder(const std::optional<std::string>& path) const {
    if (!path) return std::nullopt;
    return path->starts_with("@/") ? Folder() + path->substr(1) : *path;
  }

  ScriptedDialogs dialogs_;
  FrozenClock clock_{{2024, 3, 5, 14, 7, 9}};
};

TEST_P(FormShowTest, AsksChecksRemembersAndLists) {
  const StartupCase& c = GetParam();
  if (c.remembered) StoreLastFile(*InFolder(c.remembered));
  dialogs_.fileAnswers.push_back(InFolder(c.answer));

  TformMain window(dialogs_, clock_);
  EXPECT_EQ(window.FormShow(), c.started);

  // The dialog is asked once, with the remembered name as it was stored; with
  // none, and no Thunderbird profile in the home folder, the home folder.
  EXPECT_EQ(dialogs_.proposedFiles,
            std::vector<std::string>{InFolder(c.remembered).value_or(Folder() + "/home/")});
  EXPECT_EQ(StoredLastFile(), InFolder(c.lastFileAfter));
  EXPECT_EQ(window.RowAccountNumbers(), c.rows);
  // A file that names no account is opened, says so and offers no Save.
  const bool noAccounts = c.started && c.rows.empty();
  if (c.refused) {
    ASSERT_EQ(dialogs_.errors.size(), 1u);
    EXPECT_EQ(dialogs_.errors[0].caption, "Error");
    EXPECT_EQ(dialogs_.errors[0].text, kNoValidFilename);
  } else if (noAccounts) {
    ASSERT_EQ(dialogs_.errors.size(), 1u);
    EXPECT_EQ(dialogs_.errors[0].text.toStdString(),
              "The file \"" + *InFolder(c.answer) + "\" holds no Thunderbird accounts.");
  } else {
    EXPECT_TRUE(dialogs_.errors.empty()) << dialogs_.errors[0].text.toStdString();
  }
  // A start that ends in the dialog reads nothing.
  if (!c.started) {
    EXPECT_EQ(window.Editor().RowCount(), 0u);
  } else {
    EXPECT_EQ(window.PrefsFileName(), InFolder(c.answer));
    // Nothing to write before the user arranges something.
    EXPECT_FALSE(window.findChild<QAction*>("aSave")->isEnabled());
  }
}

INSTANTIATE_TEST_SUITE_P(Startup, FormShowTest, ::testing::ValuesIn(kCases),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

}  // namespace
}  // namespace quenmarch::test
