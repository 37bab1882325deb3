// The checks that a saved order would survive: a real fcntl lock held by
// another process, "lock" links naming live, dead and remote processes, and
// user.js with and without the order line.

#include "save/profile_guard.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "save/file_paths.h"
#include "save/save_preferences.h"
#include "tests/save/save_test_support.h"
#include "tests/support/other_process.h"

namespace quenmarch::test {
namespace {

namespace fs = std::filesystem;

// The accounts are stored in the order 1, 2, while SaveOutcome asks for 2, 1: a save that goes
// through has a real change to write.
const std::string kPrefs =
    "user_pref(\"mail.account.account1.server\", \"server1\");\n"
    "user_pref(\"mail.account.account2.server\", \"server2\");\n"
    "user_pref(\"mail.accountmanager.accounts\", \"account1,account2\");\n";

// The outcome of a Save of the profile's prefs.js: "saved" or the refusal.
std::string SaveOutcome(const TempFolder& folder) {
  try {
    // The clock is frozen so that the backup made by a successful save has a name known
    // beforehand.
    SavePreferences(folder.File("prefs.js"), {"2", "1"}, FrozenClock(kMarchFifth));
  } catch (const SaveRefused& refused) {
    return refused.what();
  }
  return "saved";
}

class ProfileGuardTest : public testing::Test {
 protected:
  void SetUp() override { WriteBytes(folder_.File("prefs.js"), kPrefs); }

  // The profile was left as it was: the same prefs.js, no backup.
  void ExpectUntouched(const std::vector<std::string>& names) {
    EXPECT_EQ(ReadBytes(folder_.File("prefs.js")), kPrefs);
    EXPECT_EQ(folder_.Names(), names);
  }

  // Declared before profile_, which is initialized from it.
  TempFolder folder_;
  const std::string profile_ = folder_.path().string();
};

// The guard is asked directly and then through a save, so the test also shows that the save heeds
// the guard and names the profile in its refusal.
TEST_F(ProfileGuardTest, AParentLockHeldByAnotherProcessRefusesTheSave) {
  const std::string parentLock = folder_.File(".parentlock");
  WriteBytes(parentLock, "");
  // The lock must belong to another process, since a process's own fcntl locks do not stand in its
  // way.
  const OtherProcess thunderbird(parentLock);
  // Without this check a helper that failed to take the lock would look like a guard that missed
  // it.
  ASSERT_TRUE(thunderbird.ready());

  EXPECT_TRUE(ThunderbirdHoldsProfile(profile_));
  EXPECT_EQ(SaveOutcome(folder_), ThunderbirdRunningText(profile_));
  ExpectUntouched({".parentlock", "prefs.js"});
  // The guard may test the lock file but must leave its content alone.
  EXPECT_EQ(ReadBytes(parentLock), "");
}

TEST_F(ProfileGuardTest, AParentLockNobodyHoldsIsStale) {
  WriteBytes(folder_.File(".parentlock"), "");

  EXPECT_FALSE(ThunderbirdHoldsProfile(profile_));
  EXPECT_EQ(SaveOutcome(folder_), "saved");
}

// Thunderbird's own rule: with "+" only the fcntl lock counts (none is held
// here); without it, a live process of this host or any of another host.
TEST_F(ProfileGuardTest, ALockLinkCountsByThunderbirdsRule) {
  // Started without a lock file: it only provides the number of a process that is alive, so no
  // fcntl lock can influence the cases.
  const OtherProcess thunderbird;
  ASSERT_TRUE(thunderbird.ready());
  const std::string live = std::to_string(thunderbird.pid());
  const std::string dead = std::to_string(DeadProcessId());
  struct LinkCase {
    std::string target;
    bool held;
  };
  // A target is a host, a colon and a process number, with or without "+". The same live number
  // counts as held in one form and as free in the other, so the guard may not drop the sign while
  // parsing.
  const std::vector<LinkCase> cases = {
      {"127.0.1.1:+" + live, false},  // left behind, its number reused by another process
      {"127.0.1.1:+1", false},        // Thunderbird in its own PID namespace (Flatpak)
      {"127.0.1.1:+" + dead, false},  // left behind by a killed Thunderbird
      {"192.0.2.7:+" + dead, false},  // another host, but the fcntl lock tells
      {"127.0.0.1:" + live, true},    // without "+": no fcntl lock was taken
      {"127.0.1.1:" + dead, false},
      {"192.0.2.7:" + dead, true},  // another host: its process cannot be checked
      {"127.0.1.1:+12x", false},    // says nothing
      {"garbage", false},
  };
  const std::string link = folder_.File("lock");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.target);
    // Needed from the second case on, as create_symlink fails on a name that exists. It removes
    // the link itself, whose target is no real file.
    fs::remove(link);
    fs::create_symlink(c.target, link);

    EXPECT_EQ(ThunderbirdHoldsProfile(profile_), c.held);
    // Asking must not tidy up: even a stale link stays as it was found.
    EXPECT_EQ(fs::read_symlink(link), c.target);
  }
}

// The same profile before and after the process in the link is gone. Both links lack the "+", so
// whether that process lives decides alone.
TEST_F(ProfileGuardTest, ALiveLockLinkRefusesAndADeadOneLetsTheSaveGoOn) {
  const OtherProcess thunderbird;
  ASSERT_TRUE(thunderbird.ready());
  const std::string link = folder_.File("lock");
  fs::create_symlink("127.0.1.1:" + std::to_string(thunderbird.pid()), link);

  EXPECT_EQ(SaveOutcome(folder_), ThunderbirdRunningText(profile_));
  ExpectUntouched({"lock", "prefs.js"});

  // The refused save left the link in place, so the test has to replace it.
  fs::remove(link);
  fs::create_symlink("127.0.1.1:" + std::to_string(DeadProcessId()), link);
  EXPECT_EQ(SaveOutcome(folder_), "saved");
  // The save adds only its backup. The dead link stays where it was.
  EXPECT_EQ(folder_.Names(), (std::vector<std::string>{
                                 "lock", "prefs.js", std::string("prefs.js") + kMarchFifthSuffix}));
}

// What a quit Thunderbird leaves behind, with the process number alive again:
// Thunderbird itself starts on such a profile, so the Save goes on too.
TEST_F(ProfileGuardTest, ALeftOverPlusLinkWithAFreeParentLockLetsTheSaveGoOn) {
  const OtherProcess reused;
  ASSERT_TRUE(reused.ready());
  WriteBytes(folder_.File(".parentlock"), "");
  // Live number, "+" and a lock file that nobody holds: only the free fcntl lock decides. Without
  // the "+" this link would refuse the save.
  fs::create_symlink("127.0.1.1:+" + std::to_string(reused.pid()), folder_.File("lock"));

  EXPECT_EQ(SaveOutcome(folder_), "saved");
}

// prefs.js as a link into the real profile: the guard and user.js look there.
TEST(ProfileGuardLinks, TheRealFilesFolderIsGuardedAndItsUserJsRead) {
  TempFolder folder;
  fs::create_directory(folder.path() / "real");
  WriteBytes(folder.File("real/prefs.js"), kPrefs);
  const std::string link = folder.File("prefs.js");
  // The target is relative, so it is resolved from the link's folder, not from the working
  // directory.
  fs::create_symlink("real/prefs.js", link);
  const std::string realUserJs = folder.File("real/user.js");
  // This file and the lock exist only in the real folder. Code that looked beside the link would
  // find neither, and the save would go through.
  WriteBytes(realUserJs, "user_pref(\"mail.accountmanager.accounts\", \"account2\");\n");
  const std::string parentLock = folder.File("real/.parentlock");
  WriteBytes(parentLock, "");
  const OtherProcess thunderbird(parentLock);
  ASSERT_TRUE(thunderbird.ready());

  // The path returned is that of the real folder, so a warning names the file that the user has to
  // edit.
  EXPECT_EQ(UserJsOverridingOrder(link), realUserJs);
  EXPECT_EQ(SaveOutcome(folder), ThunderbirdRunningText(folder.File("real")));
  EXPECT_EQ(ReadBytes(folder.File("real/prefs.js")), kPrefs);
  // No backup or temporary file lands beside the link.
  EXPECT_EQ(folder.Names(), (std::vector<std::string>{"prefs.js", "real"}));
}

// Whole texts are compared because other tests here build their expected messages with these same
// functions and would not notice a change in the wording.
TEST(ProfileGuardTexts, NameTheProfileAndTheUserJs) {
  EXPECT_EQ(ThunderbirdRunningText("/home/u/.thunderbird/x.default"),
            "Thunderbird has the profile \"/home/u/.thunderbird/x.default\" open and would "
            "overwrite the new account order with its own when it next saves its preferences or "
            "exits. Close Thunderbird and save again. The file was not changed.");
  EXPECT_EQ(UserJsOverridesText("/p/user.js"),
            "The file \"/p/user.js\" sets the account order (mail.accountmanager.accounts): "
            "Thunderbird applies it at its next start, and it will override the order saved here.");
}

TEST(ProfileGuardPaths, TheFolderOfThePreferencesFile) {
  EXPECT_EQ(FolderOf("/home/u/p/prefs.js"), "/home/u/p");
  EXPECT_EQ(FolderOf("p/prefs.js"), "p");
  // A bare name gives "." and not an empty string, so that joining a file name to it stays in the
  // working directory instead of starting at the root.
  EXPECT_EQ(FolderOf("prefs.js"), ".");
  // The one case where the slash belongs to the folder: cutting it off would leave nothing.
  EXPECT_EQ(FolderOf("/prefs.js"), "/");
}

TEST(UserJs, IsNamedOnlyWhenAUserPrefLineSetsTheOrder) {
  struct UserJsCase {
    const char* content;  // null: no user.js
    bool setsOrder;
  };
  // Indentation, CRLF line ends, missing spaces and a comment after the call do not hide a
  // setting. The pref's name must match in case, and a call inside a comment does not count.
  const std::vector<UserJsCase> cases = {
      {nullptr, false},
      {"user_pref(\"mail.accountmanager.accounts\", \"account2,account1\");\n", true},
      {"// mine\r\n  user_pref(\"mail.accountmanager.accounts\",\"account2\"); // pinned\r\n",
       true},
      {"// user_pref(\"mail.accountmanager.accounts\", \"account2\");\n", false},
      {"user_pref(\"Mail.AccountManager.Accounts\", \"account2\");\n", false},
      // pref() sets a default, which the value saved in prefs.js outranks.
      {"pref(\"mail.accountmanager.accounts\", \"account2\");\n", false},
      {"user_pref(\"mail.accountmanager.localfoldersserver\", \"server1\");\n", false},
      // Read as Thunderbird reads it, not line by line.
      {"\xEF\xBB\xBFuser_pref('mail.accountmanager.accounts',\n 'account2');", true},
      {"/* user_pref(\"mail.accountmanager.accounts\", \"account2\"); */\n", false},
  };
  // Each case gets a folder of its own, so a user.js from the case before cannot answer for the
  // one without.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.content ? c.content : "(no user.js)");
    TempFolder folder;
    const std::string userJs = folder.File("user.js");
    if (c.content) WriteBytes(userJs, c.content);

    // The answer is the path of the user.js that sets the order, or an empty string if there is
    // none.
    EXPECT_EQ(UserJsSettingAccountOrder(folder.path().string()), c.setsOrder ? userJs : "");
  }
}

// What the warning says depends on two things: what user.js sets and whether this save writes the
// default account at all.
TEST(UserJs, TheSaveWarnsAboutWhatUserJsWouldUndo) {
  const std::string order = "user_pref(\"mail.accountmanager.accounts\", \"account2\");\n";
  const std::string defaultAccount =
      "user_pref(\"mail.accountmanager.defaultaccount\", \"account2\");\n";
  struct SaveCase {
    std::string content;
    // Whether the save also stores a default account. If not, a default in user.js is no reason to
    // warn.
    bool savesDefault;
    enum { kNone, kOrder, kDefault, kBoth } warning;
  };
  const std::vector<SaveCase> cases = {
      {order, false, SaveCase::kOrder},
      {order, true, SaveCase::kOrder},
      // A reorder keeps whatever default there is: user.js undoes nothing of it.
      {defaultAccount, false, SaveCase::kNone},
      {defaultAccount, true, SaveCase::kDefault},
      {order + defaultAccount, true, SaveCase::kBoth},
      {"pref(\"mail.accountmanager.defaultaccount\", \"account2\");\n", true, SaveCase::kNone},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.content);
    TempFolder folder;
    const std::string userJs = folder.File("user.js");
    WriteBytes(userJs, c.content);
    const std::string prefs = folder.File("prefs.js");
    // Left empty on purpose: the warning comes from the user.js beside this path, not from what
    // prefs.js holds.
    WriteBytes(prefs, "");

    const std::string warning = UserJsSaveWarning(prefs, c.savesDefault);
    switch (c.warning) {
      case SaveCase::kNone:
        EXPECT_EQ(warning, "");
        break;
      case SaveCase::kOrder:
        EXPECT_EQ(warning, UserJsOverridesText(userJs));
        break;
      case SaveCase::kDefault:
        EXPECT_EQ(warning, UserJsOverridesDefaultText(userJs));
        break;
      // Two settings are told in one text with plural wording, not as two warnings one after the
      // other.
      case SaveCase::kBoth:
        EXPECT_EQ(warning,
                  "The file \"" + userJs +
                      "\" sets the account order and the default account "
                      "(mail.accountmanager.accounts, mail.accountmanager.defaultaccount): "
                      "Thunderbird applies them at its next start, and they will override "
                      "the order and the default account saved here.");
        break;
    }
  }
}

TEST(UserJs, AListSaveWarnsNamingThePrefsUserJsSets) {
  // The caller says which prefs its save writes, and only these are looked for. The account order
  // in the last case is therefore no reason to warn, although user.js sets it.
  const std::vector<std::string_view> prefNames = {"mail.smtpservers", "mail.smtp.defaultserver"};
  struct Case {
    std::string content;
    // The middle of the expected message, from the pref names to "will". It is kept per case
    // because one name takes "it" and two take "them".
    std::string named;  // empty: no warning
  };
  const std::vector<Case> cases = {
      {"user_pref('mail.smtp.defaultserver', 'smtp2');\n",
       "mail.smtp.defaultserver: Thunderbird applies it at its next start, and it will"},
      {"user_pref(\"mail.smtpservers\",\n \"smtp2\"); user_pref(\"mail.smtp.defaultserver\", "
       "\"smtp2\");\n",
       "mail.smtpservers, mail.smtp.defaultserver: Thunderbird applies them at its next start, "
       "and they will"},
      // A default or a commented call cannot undo a saved value.
      {"pref(\"mail.smtpservers\", \"smtp2\");\n/* user_pref(\"mail.smtpservers\", \"s\"); */\n",
       ""},
      {"user_pref(\"mail.accountmanager.accounts\", \"account2\");\n", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.content);
    TempFolder folder;
    const std::string userJs = folder.File("user.js");
    WriteBytes(userJs, c.content);
    const std::string prefs = folder.File("prefs.js");
    WriteBytes(prefs, "");
    // For the first case this gives: The file "..." sets mail.smtp.defaultserver: Thunderbird
    // applies it at its next start, and it will override the order saved here.
    EXPECT_EQ(UserJsListSaveWarning(prefs, prefNames),
              c.named.empty() ? ""
                              : "The file \"" + userJs + "\" sets " + c.named +
                                    " override the order saved here.");
  }
}

TEST(UserJs, SettingsForCheckCarryTheValueThunderbirdTakes) {
  TempFolder folder;
  const std::string userJs = folder.File("user.js");
  // The default account is set twice, and the last call wins: account2. The doubled backslash puts
  // \x61 into the file, the JavaScript escape for "a", so the order reads account2,account1.
  WriteBytes(userJs,
             "user_pref('mail.accountmanager.defaultaccount', 'account1');\n"
             "user_pref(\"mail.accountmanager.accounts\", \"account2,\\x61ccount1\");\n"
             "user_pref(\"mail.accountmanager.defaultaccount\", \"account2\");\n");
  const std::string prefs = folder.File("prefs.js");
  WriteBytes(prefs, "");
  const std::vector<UserJsSetting> settings = UserJsSettingsFor(prefs);
  // Three calls but two prefs, so two settings. The account order comes first, although the file
  // begins with the default account.
  ASSERT_EQ(settings.size(), 2U);
  EXPECT_EQ(settings[0].userJsFileName, userJs);
  EXPECT_EQ(settings[0].prefName, "mail.accountmanager.accounts");
  EXPECT_EQ(settings[0].value, "account2,account1");
  EXPECT_EQ(settings[1].prefName, "mail.accountmanager.defaultaccount");
  EXPECT_EQ(settings[1].value, "account2");

  // The same path with new content: the answer follows the file as it is now, so nothing of the
  // first reading may linger.
  WriteBytes(userJs, "# nothing\n");
  EXPECT_TRUE(UserJsSettingsFor(prefs).empty());
}

}  // namespace
}  // namespace quenmarch::test
