#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "tests/cli/fixture_path.h"
#include "tests/cli/run_program.h"
#include "tests/support/system_reason.h"
#include "tests/support/temp_folder.h"

namespace quenmarch::test {
namespace {

TEST(CliList, PrintsTheWindowTextsOfEveryAccountAsStoredBytes) {
  // basic: stored order first, an account the order leaves out last, an account
  // without identities. latin1: CR LF, ISO-8859-1 bytes, no order line.
  // diagnostics: every text shown for a detail that cannot be resolved.
  for (const char* name : {"basic", "latin1", "diagnostics"}) {
    SCOPED_TRACE(name);
    const std::string prefs = FixturePath(std::string(name) + ".prefs.js");
    const ProgramResult result = RunQuenmarchCli({"list", prefs});
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.out, ReadBytes(FixturePath(std::string(name) + ".list")));
    EXPECT_EQ(result.err, "");
  }
}

// One copy of a profile's accounts, "~" standing for the copy's own mark and "^"
// for another copy's: a server's name is given by a line in another copy. Every
// line rule and look-up that could differ between the parts of a large file
// occurs in each copy: the breaks, a key in other letter case, doubled quotes,
// a repeated key, blanks, unfiled lines.
constexpr std::string_view kCopy =
    "user_pref(\"mail.account.account1~.server\", \"server1~\");\r\n"
    "user_pref(\"mail.account.account1~.identities\", \"id1~,id2~\");\n"
    "user_pref(\"mail.server.server1~.name\", \"Ann's mail\");\r"
    "user_pref(\"mail.server.server1~.hostname\", \"imap.example.org\");\n\r"
    "user_pref(\"mail.identity.id1~.fullName\", \"Ann Lee\");\n"
    "user_pref(\"mail.identity.id1~.useremail\", \"a1\");\n"
    "user_pref(\"mail.identity.id2~.fullName\", \"Bob \"\"B\"\" Ray\");\n"
    "user_pref(\"mail.identity.id2~.useremail\", \"b2\");\n"
    "user_pref(\"mail.account.accountB~.server\", \"serverA~\");\n"
    "user_pref(\"mail.server.servera~.name\", \"lower-case key\");\n"
    "user_pref(\"mail.account.accountb~.identities\", \"id3~\");\n"
    "user_pref(\"mail.identity.ID3~.fullName\", \"Cy\");\n"
    "user_pref(\"mail.account.account3~.server\", \"\");\n"
    "user_pref(\"mail.account.account3~.identities\", \"id1~ id2~\");\n"
    "user_pref(\"mail.folder.server1~.lastPurge\", 1700000000);\n"
    "  user_pref(\"mail.account.account8~.server\", \"server9~\");\n"
    "user_pref(\"mail.account.account8~.server\", \"server1~\");\n"
    "user_pref(\"mail.account.account8~.identities\", \"id9~,\");\n"
    "user_pref(\"mail.server.server9^.name\", \"late\");\n";

std::string Marked(std::string_view text, const std::string& own, const std::string& other) {
  std::string marked;
  for (const char c : text) {
    if (c == '~') {
      marked += own;
    } else if (c == '^') {
      marked += other;
    } else {
      marked += c;
    }
  }
  return marked;
}

std::vector<std::string_view> LinesOf(std::string_view text) {
  std::vector<std::string_view> lines;
  for (std::size_t start = 0; start < text.size();) {
    const std::size_t end = text.find('\n', start);
    lines.push_back(text.substr(start, end - start));
    start = end == std::string_view::npos ? text.size() : end + 1;
  }
  return lines;
}

TEST(CliList, ALargeProfileListsAsItsCopiesDoAlone) {
  // Large enough to be indexed and listed in parts side by side.
  constexpr int kCopies = 8000;
  const TempFolder folder;
  WriteBytes(folder.File("one.js"), Marked(kCopy, "~", "~"));
  const ProgramResult one = RunQuenmarchCli({"list", folder.File("one.js")});
  ASSERT_EQ(one.exitCode, 0);

  std::string profile = "\xEF\xBB\xBF// prefs\n";
  for (int copy = 0; copy < kCopies; ++copy) {
    if (copy == kCopies / 2)
      profile += "user_pref(\"mail.accountmanager.accounts\", \"account3~\");\n";
    profile += Marked(kCopy, std::to_string(copy), std::to_string((copy + 700) % kCopies));
  }
  const std::string last = std::to_string(kCopies - 1);
  profile += "user_pref(\"mail.accountmanager.accounts\", \"account8" + last +
             ",account10,accountb3,account10,accountnone\");\n";
  WriteBytes(folder.File("prefs.js"), profile);
  const ProgramResult all = RunQuenmarchCli({"list", folder.File("prefs.js")});
  ASSERT_EQ(all.exitCode, 0);
  EXPECT_EQ(all.err, "");

  // The accounts the order names first, the others after them in file order.
  std::vector<std::string> expected;
  for (int copy = 0; copy < kCopies; ++copy) {
    for (const std::string_view line : LinesOf(one.out)) {
      expected.push_back(Marked(line, std::to_string(copy), std::to_string(copy)));
    }
  }
  std::vector<std::string> first;
  for (const std::string& number : {"8" + last, std::string("10"), std::string("B3")}) {
    for (auto line = expected.begin(); line != expected.end(); ++line) {
      if (line->starts_with(number + "\t")) {
        first.push_back(*line);
        expected.erase(line);
        break;
      }
    }
  }
  ASSERT_EQ(first.size(), 3u);
  expected.insert(expected.begin(), first.begin(), first.end());
  const std::vector<std::string_view> printed = LinesOf(all.out);
  ASSERT_EQ(printed.size(), expected.size());
  for (std::size_t line = 0; line < printed.size(); ++line) {
    ASSERT_EQ(printed[line], expected[line]) << "line " << line;
  }
}

TEST(CliList, FileWithoutAccountsPrintsNothing) {
  const TempFolder folder;
  WriteBytes(folder.File("prefs.js"), "user_pref(\"mail.accountmanager.accounts\", \"\");\n");
  const ProgramResult result = RunQuenmarchCli({"list", folder.File("prefs.js")});
  EXPECT_EQ(result.exitCode, 0);
  EXPECT_EQ(result.out, "");
  EXPECT_EQ(result.err, "");
}

// A wrong path must not look like a clean profile.
TEST(CliList, ListAndCheckRefuseAFileThatHoldsNoAccount) {
  const TempFolder folder;
  const std::string prefs = folder.File("prefs.js");
  for (const std::string& bytes :
       {std::string(), std::string("\x01\xFF\xFE\0garbage\x80", 12),
        std::string("root:x:0:0:root:/root:/bin/bash\nuser_pref(\"a.b\", 1);\n")}) {
    WriteBytes(prefs, bytes);
    for (const char* command : {"list", "check"}) {
      SCOPED_TRACE(command);
      const ProgramResult result = RunQuenmarchCli({command, prefs});
      EXPECT_EQ(result.exitCode, 1);
      EXPECT_EQ(result.out, "");
      EXPECT_EQ(result.err,
                "quenmarch-cli: Cannot save file \"" + prefs +
                    "\": it holds no Thunderbird accounts. The file was not changed.\n");
    }
  }
}

// Thunderbird writes a TAB in a name as it is; a decoded escape may give a line
// break. Neither may split a row.
TEST(CliList, FieldsHoldNoRawTabCrOrLineBreak) {
  const TempFolder folder;
  const std::string prefs = folder.File("prefs.js");
  WriteBytes(prefs,
             "user_pref(\"mail.account.account1.server\", \"server1\");\n"
             "user_pref(\"mail.account.account1.identities\", \"id1\");\n"
             "user_pref(\"mail.accountmanager.accounts\", \"account1\");\n"
             "user_pref(\"mail.server.server1.name\", \"Tab\there\");\n"
             "user_pref(\"mail.server.server1.hostname\", \"back\\\\slash\\r\");\n"
             "user_pref(\"mail.identity.id1.fullName\", \"Ann\\nLee\");\n"
             "user_pref(\"mail.identity.id1.useremail\", \"a@x\");\n");
  const ProgramResult result = RunQuenmarchCli({"list", prefs});
  EXPECT_EQ(result.exitCode, 0);
  EXPECT_EQ(result.out, "1\tTab\\there\tback\\\\slash\\r\t\"Ann\\nLee (a@x)\"\n");
  EXPECT_EQ(result.err, "");
}

TEST(CliList, MissingFileIsNamedWithTheSystemReason) {
  const TempFolder folder;
  const std::string prefs = folder.File("prefs.js");
  const ProgramResult result = RunQuenmarchCli({"list", prefs});
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_EQ(result.out, "");
  EXPECT_EQ(result.err,
            "quenmarch-cli: Cannot open file \"" + prefs + "\". " + MissingFileReason() + ".\n");
}

}  // namespace
}  // namespace quenmarch::test
