// The first show: the remembered name proposed, the chosen name checked,
// remembered and loaded, through the dialogs seam and the real registry.

#include <windows.h>
// The other Win32 headers need windows.h before them.
#include <commctrl.h>

#include <filesystem>
#include <optional>

#include "document/window_texts.h"
#include "regtools/last_file.h"
#include "tests/win32/window_fixture.h"
#include "win32/application_title.h"
#include "win32/resource_ids.h"
#include "win32/wide_text.h"

namespace quenmarch::test {
namespace {

using StartUp = WindowTest;

TEST_F(StartUp, FirstRunProposesNothingThenRemembersAndListsTheFile) {
  WriteBytes(PrefsPath(), FourAccountsPrefs());
  dialogs_.fileAnswers.push_back(PrefsPath());
  ASSERT_TRUE(window_.FormShow());
  EXPECT_EQ(dialogs_.proposedFiles, std::vector<std::string>{""});
  EXPECT_EQ(registry_.LastFile(), PrefsPath());
  EXPECT_EQ(Numbers(), (std::vector<std::string>{"2", "4", "1", "3"}));
  // Both columns follow the stored order 2, 4, 1, 3, so these are the names of server2, server4,
  // server1 and server3.
  EXPECT_EQ(Column(1),
            (std::vector<std::string>{"Bravo", "Charlie", "delta@example.org", "alpha"}));
  // Row 2 is account 1, whose server is the only one in the fixture's prefs with a hostname.
  EXPECT_EQ(Column(2)[2], "imap.example.org");
  EXPECT_TRUE(dialogs_.errors.empty());
  EXPECT_FALSE(ButtonEnabled(IDM_SAVE));  // nothing arranged yet
  EXPECT_EQ(Title(), TitleOnPrefs());
}

TEST_F(StartUp, TheRememberedNameIsProposedAndStoredAgain) {
  WriteBytes(PrefsPath(), FourAccountsPrefs());
  // Written straight to the sandboxed registry, this plays the part of an earlier run.
  ASSERT_TRUE(WriteLastFile(PrefsPath()));
  dialogs_.fileAnswers.push_back(PrefsPath());
  ASSERT_TRUE(window_.FormShow());
  EXPECT_EQ(dialogs_.proposedFiles, std::vector<std::string>{PrefsPath()});
  EXPECT_EQ(registry_.LastFile(), PrefsPath());
}

TEST_F(StartUp, CancelOrANameThatIsNoFileEndsStartUpWithNothingStored) {
  // No such file is created, so the remembered name leads nowhere.
  const std::string remembered = folder_.File("gone.js");
  std::filesystem::create_directory(folder_.path() / "folder");
  const struct {
    const char* what = "";
    std::optional<std::string> answer;
    bool refused = false;
  } cases[] = {
      {"cancelled", std::nullopt, false},
      {"deleted since", remembered, true},
      {"a folder", folder_.File("folder"), true},
  };
  for (const auto& c : cases) {
    // One window runs all the cases, so each starts by storing the name again and clearing the
    // errors; the checks then see only what this case did.
    ASSERT_TRUE(WriteLastFile(remembered));
    dialogs_.errors.clear();
    // Assigning replaces the script, leaving exactly one answer; nullopt is the user's Cancel.
    dialogs_.fileAnswers = {c.answer};
    EXPECT_FALSE(window_.FormShow()) << c.what;
    EXPECT_EQ(registry_.LastFile(), remembered) << c.what;
    // Cancel stays silent, a refused name shows one error. The ASSERT also guards the errors[0]
    // below against an empty vector.
    ASSERT_EQ(dialogs_.errors.size(), c.refused ? 1U : 0U) << c.what;
    if (c.refused) {
      EXPECT_EQ(dialogs_.errors[0].caption, "Error");
      EXPECT_EQ(dialogs_.errors[0].text, kNoValidFileAtStartText);
    }
    EXPECT_EQ(ListView_GetItemCount(List()), 0) << c.what;
  }
}

TEST_F(StartUp, AFileThatCannotBeReadIsNamedAndSaveIsNotOffered) {
  WriteBytes(PrefsPath(), FourAccountsPrefs());
  // Held open without sharing: the load cannot open it.
  HANDLE held = CreateFileW(win32::Widen(PrefsPath()).c_str(), GENERIC_READ, 0, nullptr,
                            OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(held, INVALID_HANDLE_VALUE);
  dialogs_.fileAnswers.push_back(PrefsPath());
  // Unlike a missing file or a folder, an unreadable file doesn't end start-up: the name is still
  // remembered, and only the load fails, leaving the list empty.
  EXPECT_TRUE(window_.FormShow());
  // Released before the ASSERT below, which leaves the test when it fails and would otherwise keep
  // prefs.js locked.
  CloseHandle(held);
  ASSERT_EQ(dialogs_.errors.size(), 1U);
  EXPECT_EQ(dialogs_.errors[0].caption, win32::ApplicationTitle());
  // rfind from position 0 returns 0 only when the text starts with this prefix; whatever reason
  // follows is not compared, only printed on a failure.
  EXPECT_EQ(dialogs_.errors[0].text.rfind("Cannot open file \"" + PrefsPath() + "\". ", 0), 0U)
      << dialogs_.errors[0].text;
  EXPECT_EQ(registry_.LastFile(), PrefsPath());
  EXPECT_EQ(ListView_GetItemCount(List()), 0);
  EXPECT_FALSE(ButtonEnabled(IDM_SAVE));
}

}  // namespace
}  // namespace quenmarch::test
