// Type-ahead: the same keys select the same row in both windows, names compared
// by Unicode's simple case folding.

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "document/case_fold.h"
#include "document/document.h"
#include "tests/document/scripted_prompts.h"
#include "tests/support/frozen_clock.h"
#include "tests/support/temp_folder.h"

namespace quenmarch::test {
namespace {

using std::chrono::milliseconds;

TEST(CaseFold, FoldsEveryScriptsCaseAndKeepsBadBytesApart) {
  struct Case {
    std::string text;
    std::string prefix;
    bool starts;
  };
  const std::vector<Case> cases = {
      {"Bravo", "bR", true},
      {"\xC3\x89"
       "cole",
       "\xC3\xA9"
       "c",
       true},                                                          // É / é
      {"\xCE\xA9mega", "\xCF\x89", true},                              // Ω / ω
      {"\xD0\x98\xD0\xB2\xD0\xB0\xD0\xBD", "\xD0\xB8\xD0\xB2", true},  // Иван / ив
      {"\xE1\xBA\x9E"
       "x",
       "\xC3\x9F", true},  // ẞ folds to ß
      {"alpha", "alphabet", false},
      {"\xFF"
       "abc",
       "\xEF\xBF\xBD", true},       // a stray byte stands for U+FFFD
      {"\xC3", "\xC3\x89", false},  // cut off: no É
      {"\xC0\xAF", "/", false},     // overlong: no "/"
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text + " / " + c.prefix);
    EXPECT_EQ(StartsWithFolded(c.text, c.prefix), c.starts);
  }
}

TEST(TypeAhead, KeysStepThroughTheMatchingRows) {
  TempFolder folder;
  WriteBytes(folder.File("prefs.js"),
             "user_pref(\"mail.account.account1.server\", \"server1\");\r\n"
             "user_pref(\"mail.account.account2.server\", \"server2\");\r\n"
             "user_pref(\"mail.account.account3.server\", \"server3\");\r\n"
             "user_pref(\"mail.accountmanager.accounts\", \"account1,account2,account3\");\r\n"
             "user_pref(\"mail.server.server1.name\", \"\xC3\x89mile\");\r\n"
             "user_pref(\"mail.server.server2.name\", \"echo\");\r\n"
             "user_pref(\"mail.server.server3.name\", \"\xC3\xA9t\xC3\xA9\");\r\n");
  ScriptedPrompts prompts;
  const FrozenClock clock({2024, 3, 5, 14, 7, 9});
  Document document(prompts, clock, "Quenmarch");
  ASSERT_TRUE(document.Open(folder.File("prefs.js")));

  struct Key {
    std::string text;
    int atMs;
    std::optional<std::size_t> selectedBefore;
    bool handled;
    std::optional<std::size_t> select;
  };
  const std::vector<Key> keys = {
      {"\xC3\xA9", 0, std::nullopt, true, 0},  // é: Émile
      {"\xC3\xA9", 3000, 0, true, 2},          // again, later: the next, été
      {"t", 3100, 2, true, 2},                 // "ét" stays on été
      {" ", 9000, 2, false, std::nullopt},     // a space begins nothing
      {"E", 9100, 2, true, 1},                 // round from below été: "e" is not "é", so echo
      {"\x08", 9200, 0, false, std::nullopt},  // a control key is no text
      {"z", 20000, 0, true, std::nullopt},     // nothing matches
  };
  const auto start = std::chrono::steady_clock::time_point{};
  for (const Key& key : keys) {
    SCOPED_TRACE(key.text + " at " + std::to_string(key.atMs));
    const TypeAheadResult result =
        document.TypeAhead(key.text, start + milliseconds(key.atMs), key.selectedBefore);
    EXPECT_EQ(result.handled, key.handled);
    EXPECT_EQ(result.select, key.select);
  }
}

}  // namespace
}  // namespace quenmarch::test
