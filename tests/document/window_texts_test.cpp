// The words of the window texts, pinned: a change to one shows here as a
// change of what the user reads, not only as a change of the function that
// builds it. The placeholders are filled with names that show where they go.

#include "document/window_texts.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quenmarch {
namespace {

TEST(WindowTexts, SayWhatTheUserReads) {
  const std::string file = "/home/ana/prefs.js";
  const std::string backup = "/home/ana/prefs.js.2024-03-05_14-07-09.backup";
  const std::string older = "prefs.js.2024-03-01_08-00-00.backup";
  const struct {
    std::string text;
    std::string expected;
  } cases[] = {
      {SavedStatusText(file, backup),
       "Saved \"/home/ana/prefs.js\"; the previous version is in "
       "\"/home/ana/prefs.js.2024-03-05_14-07-09.backup\"."},
      {RestoreQuestionText(file, older),
       "Replace \"/home/ana/prefs.js\" with the backup "
       "\"prefs.js.2024-03-01_08-00-00.backup\"? The file as it is now is backed up first."},
      {RestoredStatusText(older, backup),
       "Restored \"prefs.js.2024-03-01_08-00-00.backup\"; the replaced file is in "
       "\"/home/ana/prefs.js.2024-03-05_14-07-09.backup\"."},
      {AboutText("1.0.0"),
       "Thunderbird Quenmarch 1.0.0\n\nChanges the order in which Thunderbird lists its mail "
       "accounts.\n\nLicensed under the MIT licence."},
      {ReloadQuestionText("The file changed."), "The file changed. Load it again now?"},
      {UserJsQuestionText("user.js sets the order."), "user.js sets the order. Save anyway?"},
      {WaitQuestionText("Thunderbird is running."),
       "Thunderbird is running. Save the order as soon as Thunderbird has closed?"},
      {WaitingStatusText(file),
       "Waiting for Thunderbird to close the profile of \"/home/ana/prefs.js\"; the account "
       "order is saved then."},
      {SavedAfterCloseStatusText(file, backup),
       "Thunderbird closed: saved \"/home/ana/prefs.js\"; the previous version is in "
       "\"/home/ana/prefs.js.2024-03-05_14-07-09.backup\"."},
      {ListHintText(), "Select entry, then press Ctrl+Arrow to move it."},
      {ProgramTitleText(), "Thunderbird Quenmarch"},
      {SaveWhenClosedButton(), "Save when Thunderbird closes"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.text, c.expected);
}

}  // namespace
}  // namespace quenmarch
