// Nothing to write, nothing written: whether a Save would change the file, and
// what it would write, found without writing.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "save/save_preferences.h"
#include "tests/save/save_test_support.h"
#include "tests/support/other_process.h"

namespace quenmarch::test {
namespace {

const std::string kAccounts =
    "user_pref(\"mail.account.account1.server\", \"server1\");\n"
    "user_pref(\"mail.account.account2.server\", \"server2\");\n";

TEST(SavePreview, ChangesTheFileOnlyWhenThunderbirdWouldReadSomethingElse) {
  struct Case {
    const char* what;
    std::string lines;
    std::optional<std::string> defaultAccount;
    bool changes;
  };
  const std::vector<Case> cases = {
      {"the order in place, LF breaks and other spacing",
       "user_pref(\"mail.accountmanager.accounts\",\"account2,account1\"); // kept\n",
       {},
       false},
      {"another order",
       "user_pref(\"mail.accountmanager.accounts\", \"account1,account2\");\n",
       {},
       true},
      {"no order line", "", {}, true},
      {"only a commented-out order line",
       "// user_pref(\"mail.accountmanager.accounts\", \"account2,account1\");\n",
       {},
       true},
      {"a second, stale order line",
       "user_pref(\"mail.accountmanager.accounts\", \"account2,account1\");\n"
       "user_pref(\"mail.accountmanager.accounts\", \"account1,account2\");\n",
       {},
       true},
      {"order and default in place",
       "user_pref(\"mail.accountmanager.accounts\", \"account2,account1\");\n"
       "user_pref(\"mail.accountmanager.defaultaccount\", \"account1\");\n",
       "1", false},
      {"another default",
       "user_pref(\"mail.accountmanager.accounts\", \"account2,account1\");\n"
       "user_pref(\"mail.accountmanager.defaultaccount\", \"account2\");\n",
       "1", true},
      {"no default line", "user_pref(\"mail.accountmanager.accounts\", \"account2,account1\");\n",
       "1", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder folder;
    const std::string prefs = folder.File("prefs.js");
    const std::string before = kAccounts + c.lines;
    WriteBytes(prefs, before);

    EXPECT_EQ(SaveWouldChangeFile(prefs, {"2", "1"}, c.defaultAccount), c.changes);
    const SavePreview preview = PreviewSave(prefs, {"2", "1"}, c.defaultAccount);
    EXPECT_EQ(preview.changesFile, c.changes);
    EXPECT_EQ(preview.before, before);
    EXPECT_EQ(ReadBytes(prefs), before);
    EXPECT_EQ(folder.Names(), std::vector<std::string>{"prefs.js"});
    if (!c.changes) {
      EXPECT_EQ(preview.after, "");
      continue;
    }
    // The preview is what the Save then writes.
    SavePreferences(prefs, {"2", "1"}, c.defaultAccount, FrozenClock(kMarchFifth));
    EXPECT_EQ(ReadBytes(prefs), preview.after);
  }
}

TEST(SavePreview, RefusesAsTheSaveDoesButAHeldProfileOnlyForAChange) {
  TempFolder folder;
  const std::string prefs = folder.File("prefs.js");
  const std::string inPlace =
      kAccounts + "user_pref(\"mail.accountmanager.accounts\", \"account2,account1\");\n";
  WriteBytes(prefs, inPlace);
  WriteBytes(folder.File(".parentlock"), "");
  const OtherProcess thunderbird(folder.File(".parentlock"));
  ASSERT_TRUE(thunderbird.ready());

  EXPECT_FALSE(SaveWouldChangeFile(prefs, {"2", "1"}, std::nullopt));
  EXPECT_THROW(SaveWouldChangeFile(prefs, {"1", "2"}, std::nullopt), ProfileHeld);
  EXPECT_THROW(PreviewSave(prefs, {"1", "2"}, std::nullopt), ProfileHeld);
  // The rows no longer match the file's accounts.
  EXPECT_THROW(SaveWouldChangeFile(prefs, {"2"}, std::nullopt), FileChangedSinceOpened);
  using namespace std::string_literals;
  WriteBytes(prefs, "user_pref(\"mail.account.account1.server\", \"s\");\n\0x"s);
  EXPECT_THROW(SaveWouldChangeFile(prefs, {"1"}, std::nullopt), SaveRefused);
}

}  // namespace
}  // namespace quenmarch::test
