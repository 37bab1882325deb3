// The default account line that Save writes with the order, and every other
// line byte for byte.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "save/save_preferences.h"
#include "tests/save/save_test_support.h"

namespace quenmarch::test {
namespace {

// Saves the order 2, 1 with and without a new default account and compares the whole file and its
// backup with exact texts. Each table case gets its own folder, and its text follows two fixed
// account lines that come back with CR LF breaks. A separate test passes an account number
// containing quotes and expects a refusal that leaves the folder as it was.
const std::string kOrder21 = "user_pref(\"mail.accountmanager.accounts\", \"account2,account1\");";
const std::string kDefault2 = "user_pref(\"mail.accountmanager.defaultaccount\", \"account2\");";

// Every case's file starts with the lines of the two accounts the rows name.
const std::string kAccountLines =
    "user_pref(\"mail.account.account1.server\", \"server1\");\n"
    "user_pref(\"mail.account.account2.server\", \"server2\");\n";
const std::string kAccountLinesCrLf =
    "user_pref(\"mail.account.account1.server\", \"server1\");\r\n"
    "user_pref(\"mail.account.account2.server\", \"server2\");\r\n";

TEST(SaveDefaultAccount, WritesTheDefaultLineWithTheOrder) {
  struct Case {
    const char* what;
    std::string before;
    // The bare number of the new default account, or nullopt to leave the default lines alone
    // apart from their breaks.
    std::optional<std::string> defaultAccount;
    std::string after;
  };
  // An existing default line is replaced where it stands, even before the order line. A new one
  // goes directly behind the order line, not at the end of the file: a, order, z becomes a, order,
  // default, z. In the last case the two blanks before "account1" must survive, which shows that
  // the line was not rebuilt.
  const std::vector<Case> cases = {
      {"replaced where it stands, with its spacing and comment",
       "// head\n"
       "user_pref(\"mail.accountmanager.accounts\", \"account1,account2\");\n"
       "  user_pref(\"mail.accountmanager.defaultaccount\",\"account1\"); // old\n"
       "user_pref(\"mail.server.server1.name\", \"W\\u00e4rk\");\n",
       "2",
       "// head\r\n" + kOrder21 + "\r\n" + kDefault2 +
           "\r\n"
           "user_pref(\"mail.server.server1.name\", \"W\\u00e4rk\");\r\n"},
      {"appended after the order line",
       "user_pref(\"a\", 1);\n"
       "user_pref(\"mail.accountmanager.accounts\", \"account1,account2\");\n"
       "user_pref(\"z\", 2);",
       "2",
       "user_pref(\"a\", 1);\r\n" + kOrder21 + "\r\n" + kDefault2 + "\r\nuser_pref(\"z\", 2);\r\n"},
      {"with neither line, both at the end in that order", "user_pref(\"a\", 1);\r\n", "2",
       "user_pref(\"a\", 1);\r\n" + kOrder21 + "\r\n" + kDefault2 + "\r\n"},
      {"every default line replaced; look-alikes stay",
       "user_pref(\"mail.accountmanager.defaultaccount\", \"account1\");\n"
       "// user_pref(\"mail.accountmanager.defaultaccount\", \"account1\");\n"
       "user_pref(\"mail.accountmanager.DefaultAccount\", \"account1\");\n"
       "user_pref(\"mail.accountmanager.defaultaccount\", \"account3\");\n",
       "2",
       kDefault2 +
           "\r\n"
           "// user_pref(\"mail.accountmanager.defaultaccount\", \"account1\");\r\n"
           "user_pref(\"mail.accountmanager.DefaultAccount\", \"account1\");\r\n" +
           kDefault2 + "\r\n" + kOrder21 + "\r\n"},
      {"left alone when unchanged",
       "user_pref(\"mail.accountmanager.defaultaccount\",  \"account1\");\n"
       "user_pref(\"mail.accountmanager.accounts\", \"account1,account2\");\n",
       std::nullopt,
       "user_pref(\"mail.accountmanager.defaultaccount\",  \"account1\");\r\n" + kOrder21 + "\r\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // A new folder for each case, since the frozen clock repeats the time stamp and a second
    // backup in the same folder would get a numbered name.
    TempFolder folder;
    const std::string prefs = folder.File("prefs.js");
    WriteBytes(prefs, kAccountLines + c.before);
    const std::string backup =
        SavePreferences(prefs, {"2", "1"}, c.defaultAccount, FrozenClock(kMarchFifth));
    EXPECT_EQ(ReadBytes(prefs), kAccountLinesCrLf + c.after);
    EXPECT_EQ(ReadBytes(backup), kAccountLines + c.before);
  }
}

// Put into the default line, this number would close the quoted value early and add another
// argument: "account1","x". The file must keep its LF break, and the listing shows that no backup
// was made.
TEST(SaveDefaultAccount, ANumberTheLineCannotCarryIsRefusedBeforeAnyWrite) {
  TempFolder folder;
  const std::string prefs = folder.File("prefs.js");
  const std::string before = "user_pref(\"mail.accountmanager.accounts\", \"account1\");\n";
  WriteBytes(prefs, before);
  EXPECT_THROW(SavePreferences(prefs, {"1"}, std::string("1\",\"x"), FrozenClock(kMarchFifth)),
               SaveRefused);
  EXPECT_EQ(ReadBytes(prefs), before);
  EXPECT_EQ(folder.Names(), std::vector<std::string>{"prefs.js"});
}

}  // namespace
}  // namespace quenmarch::test
