#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/cli/run_program.h"
#include "tests/support/temp_folder.h"

namespace quenmarch::test {

// 1 imap "Work", 2 Local Folders, 3 pop3 "Home": the same names on every machine,
// whatever their numbers.
inline const std::string kScriptPrefs =
    "user_pref(\"mail.account.account1.server\", \"server1\");\n"
    "user_pref(\"mail.account.account2.server\", \"server2\");\n"
    "user_pref(\"mail.account.account3.server\", \"server3\");\n"
    "user_pref(\"mail.accountmanager.accounts\", \"account1,account2,account3\");\n"
    "user_pref(\"mail.accountmanager.defaultaccount\", \"account1\");\n"
    "user_pref(\"mail.server.server1.hostname\", \"imap.example.org\");\n"
    "user_pref(\"mail.server.server1.name\", \"Work\");\n"
    "user_pref(\"mail.server.server1.type\", \"imap\");\n"
    "user_pref(\"mail.server.server2.hostname\", \"Local Folders\");\n"
    "user_pref(\"mail.server.server2.name\", \"Local Folders\");\n"
    "user_pref(\"mail.server.server2.type\", \"none\");\n"
    "user_pref(\"mail.server.server3.hostname\", \"pop.example.org\");\n"
    "user_pref(\"mail.server.server3.name\", \"Home\");\n"
    "user_pref(\"mail.server.server3.type\", \"pop3\");\n";

class CliScripting : public ::testing::Test {
 protected:
  CliScripting() { WriteBytes(Prefs(), kScriptPrefs); }
  std::string Prefs() const { return folder_.File("prefs.js"); }

  // Nothing was written: prefs.js holds `bytes` and nothing else was made.
  void ExpectUntouched(const std::vector<std::string>& names = {"prefs.js"},
                       const std::string& bytes = kScriptPrefs) const {
    EXPECT_EQ(ReadBytes(Prefs()), bytes);
    EXPECT_EQ(folder_.Names(), names);
  }

  TempFolder folder_;
};

// The text as a JSON string holds it, quotes included.
inline std::string JsonString(const std::string& text) {
  std::string quoted = "\"";
  for (const char c : text) {
    if (c == '"' || c == '\\') quoted += '\\';
    quoted += c;
  }
  return quoted + "\"";
}

}  // namespace quenmarch::test
