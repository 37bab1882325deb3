// `identities` and `outgoing`: the lists as Thunderbird shows them, and their
// orders saved the way `order` saves the account order.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/cli/cli_order_fixture.h"
#include "tests/cli/cli_scripting_fixture.h"
#include "tests/cli/fixture_path.h"
#include "tests/cli/run_program.h"
#include "tests/support/temp_folder.h"

namespace quenmarch::test {
namespace {

// The bytes with every LF made CR LF, as a save writes every line.
std::string WithCrLf(const std::string& bytes) {
  // Expects bare LFs. A CR already standing before an LF would be doubled, "a\r\n" becoming
  // "a\r\r\n", so it must run once and on LF text.
  std::string out;
  for (const char c : bytes) {
    if (c == '\n') out += '\r';
    out += c;
  }
  return out;
}

// Changes the first match and nothing after it. When the text to replace is missing, the test is
// marked failed but goes on, and the text comes back unchanged, so a changed fixture shows up here
// by name and not just as a puzzling mismatch later.
std::string Replaced(std::string text, const std::string& from, const std::string& to) {
  const std::size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

TEST_F(CliOrder, ListsIdentitiesAndOutgoingServersInThunderbirdsOrder) {
  UseFixture("lists.prefs.js");
  struct Case {
    std::vector<std::string> args;
    std::string out;
  };
  // A row starts with the entry's own number, not its place in the account: the single identity of
  // account 2 is listed as 4. Empty fields keep their TABs, so identity 3, which has no name, has
  // two TABs in a row, and a server that is not the default still ends in a TAB.
  const Case cases[] = {
      {{"identities", Prefs(), "1"},
       "1\tAnn Lee\tann@example.invalid\n"
       "2\tAnn Work\tann@work.invalid\n"
       "3\t\tthree@example.invalid\n"},
      {{"identities", Prefs(), "2"}, "4\tBob\tbob@example.invalid\n"},
      // No default line: Thunderbird takes the first.
      {{"outgoing", Prefs()},
       "1\tsmtp.example.invalid\tann\tdefault\n"
       "2\tsmtp.work.invalid\t\t\n"
       "3\tsmtp.other.invalid\tbob\t\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args[0]);
    const ProgramResult result = RunQuenmarchCli(c.args);
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.out, c.out);
    EXPECT_EQ(result.err, "");
  }
  ExpectUntouched();

  // Help is searched for the two command names alone, so its wording can change without breaking
  // this test.
  const ProgramResult help = RunQuenmarchCli({"--help"});
  EXPECT_NE(help.out.find("identities"), std::string::npos) << help.out;
  EXPECT_NE(help.out.find("outgoing"), std::string::npos) << help.out;
}

// Names show as Thunderbird shows them, and a TAB in one cannot split its row.
TEST_F(CliOrder, ListsShowNamesDecodedAndEscapeTheirFields) {
  std::string bytes = ReadBytes(FixturePath("lists.prefs.js"));
  bytes = Replaced(bytes, "\"Ann Lee\"", "\"Ren\\u00e9e\\x09Lee\"");
  // The file gets b\\ob, which stands for the value b\ob. The listing escapes the backslash again,
  // so the row expected below shows b\\ob.
  bytes = Replaced(bytes, "\"bob\");", "\"b\\\\ob\");");
  // The edited text has to be stored here because ExpectUntouched compares prefs.js with
  // original_, and UseFixture, which normally fills it, is not called.
  original_ = bytes;
  WriteBytes(Prefs(), original_);
  const ProgramResult identities = RunQuenmarchCli({"identities", Prefs(), "1"});
  EXPECT_EQ(identities.exitCode, 0);
  // Cuts out the first row with its LF. If there is no LF, npos + 1 wraps to 0 and the piece is
  // empty, so the comparison fails without an exception.
  EXPECT_EQ(identities.out.substr(0, identities.out.find('\n') + 1),
            "1\tRen\u00e9e\\tLee\tann@example.invalid\n");
  const ProgramResult outgoing = RunQuenmarchCli({"outgoing", Prefs()});
  EXPECT_EQ(outgoing.exitCode, 0);
  EXPECT_NE(outgoing.out.find("3\tsmtp.other.invalid\tb\\\\ob\t\n"), std::string::npos)
      << outgoing.out;
  // JSON writes a TAB as \t too, so the name reads the same here as in the plain row.
  const ProgramResult json = RunQuenmarchCli({"identities", "--json", Prefs(), "1"});
  EXPECT_NE(json.out.find("\"fullName\":\"Ren\u00e9e\\tLee\""), std::string::npos) << json.out;
  ExpectUntouched();
}

// Each case is run twice from the same arguments: the first run must save and leave a backup, the
// second must find nothing to do.
TEST_F(CliOrder, SavesANewIdentityOrOutgoingOrderWithABackup) {
  const std::string original = ReadBytes(FixturePath("lists.prefs.js"));
  const std::string servers = "user_pref(\"mail.smtpservers\", \"smtp1,smtp2,smtp3\");";
  struct Case {
    std::vector<std::string> words;
    std::string from;
    std::string to;
  };
  // Each case names the one line that may change and what takes its place. With "3,2", the list
  // id1,id2, id3 becomes id3,id2 and then the unnamed id1, and the blank before id3 is gone. For
  // the servers, smtp1 was the default only by being first, so moving it to the end needs a second
  // line that names it.
  const Case cases[] = {
      // Named first, the others after as they stand, each written once.
      {{"identities", "1", "3,2"},
       "user_pref(\"mail.account.account1.identities\", \"id1,id2, id3\");",
       "user_pref(\"mail.account.account1.identities\", \"id3,id2,id1\");"},
      // The file names no default: the server Thunderbird used stays it.
      {{"outgoing", "3,2"},
       servers,
       "user_pref(\"mail.smtpservers\", \"smtp3,smtp2,smtp1\");\r\n"
       "user_pref(\"mail.smtp.defaultserver\", \"smtp1\");"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.words[0]);
    // Starts every case from the untouched fixture, since the case before has rewritten prefs.js.
    WriteBytes(Prefs(), original);
    // The file name goes between the command and its other words: "identities", "1", "3,2" runs as
    // identities PREFS 1 3,2.
    std::vector<std::string> args = {c.words[0], Prefs()};
    args.insert(args.end(), c.words.begin() + 1, c.words.end());

    const ProgramResult result = RunQuenmarchCli(args);
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(result.err, "");
    // The line ends are converted before the replacement, because the second case's new text
    // already holds a CR LF that would otherwise get another CR. Comparing the whole file also
    // proves that no other line changed.
    EXPECT_EQ(ReadBytes(Prefs()), Replaced(WithCrLf(original), c.from, c.to));
    const std::vector<std::string> names = folder_.Names();
    // Has to stop the test, not just mark it failed, because names[1] is read next.
    ASSERT_EQ(names.size(), 2u);
    EXPECT_EQ(result.out, folder_.File(names[1]) + "\n");
    // The backup keeps the LF line ends of the original, although the saved file now has CR LF.
    EXPECT_EQ(ReadBytes(folder_.File(names[1])), original);

    // The same again: the order is in place, nothing is written.
    const std::string saved = ReadBytes(Prefs());
    // For the servers this also shows that the default line is not added a second time.
    const ProgramResult again = RunQuenmarchCli(args);
    EXPECT_EQ(again.exitCode, 0);
    EXPECT_EQ(again.out, "");
    EXPECT_EQ(again.err, "quenmarch-cli: unchanged: nothing to write to \"" + Prefs() + "\"\n");
    EXPECT_EQ(ReadBytes(Prefs()), saved);
    EXPECT_EQ(folder_.Names(), names);
    // Leaves prefs.js alone in the folder, so that the next case again counts two names.
    std::filesystem::remove(folder_.File(names[1]));
  }
}

TEST_F(CliOrder, ListOrdersDryRunAndJsonAsOrderDoes) {
  UseFixture("lists.prefs.js");
  const std::string file = "\"file\":" + JsonString(Prefs());
  struct Case {
    std::vector<std::string> words;  // PREFS follows the first word
    int exitCode;
    std::string out;
    std::string err;
  };
  // In the first case the hunk header counts three context lines and one removed line as 4, and
  // three context lines and two added ones as 5. Naming 2 alone gives smtp2, smtp1, smtp3, and the
  // added default line keeps smtp1 in use. In the last case the error is a JSON object on standard
  // error, with its status equal to the exit code.
  const std::vector<Case> cases = {
      {{"outgoing", "--dry-run", "2"},
       0,
       "--- " + Prefs() + "\n+++ " + Prefs() +
           "\n@@ -19,4 +19,5 @@\n"
           " user_pref(\"mail.smtpserver.smtp2.hostname\", \"smtp.work.invalid\");\n"
           " user_pref(\"mail.smtpserver.smtp3.hostname\", \"smtp.other.invalid\");\n"
           " user_pref(\"mail.smtpserver.smtp3.username\", \"bob\");\n"
           "-user_pref(\"mail.smtpservers\", \"smtp1,smtp2,smtp3\");\n"
           "+user_pref(\"mail.smtpservers\", \"smtp2,smtp1,smtp3\");\n"
           "+user_pref(\"mail.smtp.defaultserver\", \"smtp1\");\n",
       ""},
      // An order in place, with or without --dry-run.
      {{"identities", "--dry-run", "2", "4"},
       0,
       "",
       "quenmarch-cli: unchanged: nothing to write to \"" + Prefs() + "\"\n"},
      {{"outgoing", "1,2,3"},
       0,
       "",
       "quenmarch-cli: unchanged: nothing to write to \"" + Prefs() + "\"\n"},
      {{"identities", "--json", "1"},
       0,
       "{\"version\":1," + file +
           ",\"account\":\"1\",\"identities\":["
           "{\"number\":\"1\",\"fullName\":\"Ann Lee\",\"address\":\"ann@example.invalid\","
           "\"default\":true},"
           "{\"number\":\"2\",\"fullName\":\"Ann Work\",\"address\":\"ann@work.invalid\","
           "\"default\":false},"
           "{\"number\":\"3\",\"fullName\":\"\",\"address\":\"three@example.invalid\","
           "\"default\":false}]}\n",
       ""},
      {{"outgoing", "--json"},
       0,
       "{\"version\":1," + file +
           ",\"servers\":["
           "{\"number\":\"1\",\"hostName\":\"smtp.example.invalid\",\"userName\":\"ann\","
           "\"default\":true},"
           "{\"number\":\"2\",\"hostName\":\"smtp.work.invalid\",\"userName\":\"\","
           "\"default\":false},"
           "{\"number\":\"3\",\"hostName\":\"smtp.other.invalid\",\"userName\":\"bob\","
           "\"default\":false}]}\n",
       ""},
      {{"outgoing", "--json", "4"},
       2,
       "",
       "{\"version\":1,\"error\":{\"status\":2,\"code\":\"usage\",\"message\":" +
           JsonString("\"4\" is not an outgoing server in \"" + Prefs() + "\".") + "}}\n"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> args = c.words;
    // Options land after the file name here, as in outgoing PREFS --dry-run 2, while other tests
    // put --json before it. Both places have to work.
    args.insert(args.begin() + 1, Prefs());
    // Every case has at least two words, so with the file name added args[2] exists.
    SCOPED_TRACE(args[0] + " " + args[2]);
    const ProgramResult result = RunQuenmarchCli(args);
    EXPECT_EQ(result.exitCode, c.exitCode);
    EXPECT_EQ(result.out, c.out);
    EXPECT_EQ(result.err, c.err);
    ExpectUntouched();
  }
}

TEST_F(CliOrder, RefusesWhatNamesNoEntryOnceAndWritesNothing) {
  UseFixture("lists.prefs.js");
  struct Case {
    std::vector<std::string> words;
    std::string message;
  };
  // Identity 4 exists, but under account 2, so account 1 refuses it. An unknown account is refused
  // both when listing and when ordering. An empty NUMBERS argument is an error, not the same as
  // leaving it out, which would list the servers.
  const Case cases[] = {
      {{"identities", "9"}, "Account \"9\" is not in \"" + Prefs() + "\"."},
      {{"identities", "9", "1"}, "Account \"9\" is not in \"" + Prefs() + "\"."},
      {{"identities", "1", "4"}, "\"4\" is not an identity of account1 in \"" + Prefs() + "\"."},
      {{"identities", "1", "2,2"}, "\"2\" is named more than once."},
      {{"identities", "1", "2,"}, "Empty identity number in \"2,\"."},
      {{"outgoing", "4"}, "\"4\" is not an outgoing server in \"" + Prefs() + "\"."},
      {{"outgoing", "1,3,1"}, "\"1\" is named more than once."},
      {{"outgoing", ""},
       "No server numbers given: NUMBERS lists them separated by commas, as 3,1,2."},
  };
  for (const Case& c : cases) {
    std::vector<std::string> args = {c.words[0], Prefs()};
    args.insert(args.end(), c.words.begin() + 1, c.words.end());
    SCOPED_TRACE(c.message);
    const ProgramResult result = RunQuenmarchCli(args);
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err, "quenmarch-cli: " + c.message + "\n");
    ExpectUntouched();
  }
  // Too few or too many arguments: identities needs an account and takes at most one order after
  // it, outgoing takes at most one order. Only the exit code is checked, not the message.
  for (const std::vector<std::string>& args :
       std::vector<std::vector<std::string>>{{"identities"},
                                             {"identities", Prefs(), "1", "2", "3"},
                                             {"outgoing", Prefs(), "1", "2"}}) {
    // The sizes are 1, 5 and 4, so the number alone tells which call failed.
    SCOPED_TRACE(args.size());
    EXPECT_EQ(RunQuenmarchCli(args).exitCode, 2);
  }
  ExpectUntouched();
}

TEST_F(CliOrder, ListSavesWarnAboutUserJsAndSaveRefusalsLeaveTheFile) {
  UseFixture("lists.prefs.js");
  WriteBytes(folder_.File("user.js"), "user_pref(\"mail.smtpservers\", \"smtp2\");\n");
  // A warning does not stop the save: the exit code is still 0.
  const ProgramResult warned = RunQuenmarchCli({"outgoing", Prefs(), "2"});
  EXPECT_EQ(warned.exitCode, 0);
  EXPECT_EQ(warned.err, "quenmarch-cli: warning: The file \"" + folder_.File("user.js") +
                            "\" sets mail.smtpservers: Thunderbird applies it at its next start, "
                            "and it will override the order saved here.\n");
  // A user.js about the outgoing servers says nothing about identities.
  const ProgramResult quiet = RunQuenmarchCli({"identities", Prefs(), "1", "2"});
  EXPECT_EQ(quiet.exitCode, 0);
  EXPECT_EQ(quiet.err, "");

  // Rewriting a file with a NUL byte would lose what follows it.
  std::filesystem::remove(folder_.File("user.js"));
  for (const std::vector<std::string>& words :
       std::vector<std::vector<std::string>>{{"identities", "1", "2"}, {"outgoing", "2"}}) {
    SCOPED_TRACE(words[0]);
    // The length is given because a string built from the literal alone would end at the NUL. The
    // 15 characters include the NUL and the final LF.
    original_ = ReadBytes(FixturePath("lists.prefs.js")) + std::string("// \0 and after\n", 15);
    WriteBytes(Prefs(), original_);
    // Clears the backups left by the saves above, since ExpectUntouched accepts no file but
    // prefs.js.
    for (const std::string& name : folder_.Names()) {
      if (name != "prefs.js") std::filesystem::remove(folder_.File(name));
    }
    std::vector<std::string> args = {words[0], Prefs()};
    args.insert(args.end(), words.begin() + 1, words.end());
    ExpectOneLineNaming(RunQuenmarchCli(args), Prefs());
    ExpectUntouched();
  }
}

TEST_F(CliOrder, CheckReportsIdentitiesAndServersThunderbirdWillNotShow) {
  // One edit gives both findings: id9 has no lines of its own, and id4 now stands twice in the
  // list of account2.
  original_ = Replaced(ReadBytes(FixturePath("lists.prefs.js")), "\"id4\"", "\"id4,id9,id4\"");
  WriteBytes(Prefs(), original_);
  const ProgramResult result = RunQuenmarchCli({"check", Prefs()});
  // A check that finds something exits with 4, which keeps it apart from a failure (1) and wrong
  // usage (2).
  EXPECT_EQ(result.exitCode, 4);
  EXPECT_EQ(result.out,
            "9\tidentity-no-lines\taccount2 names id9, which has no lines; Thunderbird lists it "
            "as an identity without name or address.\n"
            "4\tidentity-named-twice\taccount2 names id4 more than once; Thunderbird lists it "
            "in the From list each time.\n");
  // In JSON the number stands under what it counts.
  const ProgramResult json = RunQuenmarchCli({"check", "--json", Prefs()});
  EXPECT_EQ(json.exitCode, 4);
  EXPECT_NE(json.out.find("{\"identity\":\"9\",\"code\":\"identity-no-lines\","), std::string::npos)
      << json.out;
  // These findings carry the key "identity", and no entry may also carry "account", or a script
  // could take 9 for an account number.
  EXPECT_EQ(json.out.find("\"account\""), std::string::npos) << json.out;

  // Beside what user.js makes Thunderbird apply.
  WriteBytes(folder_.File("user.js"),
             "user_pref(\"mail.accountmanager.accounts\", \"account2\");\n");
  const ProgramResult both = RunQuenmarchCli({"check", Prefs()});
  EXPECT_EQ(both.exitCode, 4);
  // The findings about prefs.js come first and unchanged, and the one about user.js follows them.
  EXPECT_TRUE(both.out.starts_with(result.out)) << both.out;
  // That row belongs to no number, so its first field is empty. The LF in front ties the match to
  // the start of a row.
  EXPECT_NE(both.out.find("\n\tuser-js\tThe file \""), std::string::npos) << both.out;
  const ProgramResult bothJson = RunQuenmarchCli({"check", "--json", Prefs()});
  EXPECT_NE(bothJson.out.find("\"code\":\"identity-no-lines\""), std::string::npos);
  EXPECT_NE(bothJson.out.find("\"code\":\"user-js\""), std::string::npos) << bothJson.out;
  // Must go before the last check, which allows only prefs.js in the folder.
  std::filesystem::remove(folder_.File("user.js"));
  ExpectUntouched();
}

}  // namespace
}  // namespace quenmarch::test
