/*
 * Runs the command-line program under chosen locale variables and compares its error texts in
 * German, Japanese and English. Each test sets the variables before it starts the program, so the
 * language of the machine that runs the tests has no say. QUENMARCH_LOCALEDIR points at the
 * build's own catalogs, so the tests do not depend on installed ones. After the table in the first
 * test, the tests share one environment that selects German.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "tests/cli/run_program.h"
#include "tests/support/scoped_environment.h"
#include "tests/support/temp_folder.h"

namespace quenmarch::test {
namespace {

// One run of list on a missing file. An empty optional leaves that variable unset; expectedStart
// stops before the system's own reason for the failure, which is not compared.
struct LanguageCase {
  const char* name;
  std::optional<std::string> lcAll;
  std::optional<std::string> language;
  std::string lang;
  bool json;
  std::string expectedStart;
};

// The build's catalogs, and German chosen by LANG alone.
struct GermanEnvironment {
  ScopedEnvironment folder{"QUENMARCH_LOCALEDIR", QUENMARCH_LOCALE_BUILD_DIR};
  // LC_ALL and LC_MESSAGES outrank LANG, and LANGUAGE is looked at before it too, so a value left
  // in one of the three could override German.
  ScopedEnvironment all{"LC_ALL", std::nullopt};
  ScopedEnvironment messages{"LC_MESSAGES", std::nullopt};
  ScopedEnvironment language{"LANGUAGE", std::nullopt};
  ScopedEnvironment lang{"LANG", "de_DE.UTF-8"};
};

// The messages to people follow the user's language, whether or not that
// locale is installed; JSON for scripts stays English.
TEST(CliLanguage, MessagesFollowTheLanguageAndJsonStaysEnglish) {
  const ScopedEnvironment folder("QUENMARCH_LOCALEDIR", QUENMARCH_LOCALE_BUILD_DIR);
  const ScopedEnvironment messages("LC_MESSAGES", std::nullopt);
  const TempFolder temp;
  const std::string missing = temp.File("none") + "/prefs.js";
  // With LANGUAGE ja:de Japanese is tried first, although LANG asks for German. LC_ALL set to C
  // gives English and switches LANGUAGE's de off as well. tlh has no catalog and falls back to
  // English. The JSON error is expected on standard error like the others, in English under a
  // German LANG.
  const LanguageCase cases[] = {
      {"German", std::nullopt, std::nullopt, "de_DE.UTF-8", false,
       "quenmarch-cli: Die Datei „" + missing + "“ kann nicht geöffnet werden. "},
      {"LANGUAGE first", std::nullopt, "ja:de", "de_DE.UTF-8", false,
       "quenmarch-cli: ファイル「" + missing + "」を開けません。"},
      {"C locale", "C", "de", "de_DE.UTF-8", false,
       "quenmarch-cli: Cannot open file \"" + missing + "\". "},
      {"no catalog", std::nullopt, std::nullopt, "tlh_XX.UTF-8", false,
       "quenmarch-cli: Cannot open file \"" + missing + "\". "},
      {"JSON", std::nullopt, std::nullopt, "de_DE.UTF-8", true,
       "{\"version\":1,\"error\":{\"status\":1,\"code\":\"file\",\"message\":\"Cannot "
       "open file \\\"" +
           missing},
  };
  for (const LanguageCase& c : cases) {
    // Made inside the loop, so one case's values end before the next case sets its own.
    const ScopedEnvironment all("LC_ALL", c.lcAll);
    const ScopedEnvironment language("LANGUAGE", c.language);
    const ScopedEnvironment lang("LANG", c.lang);
    std::vector<std::string> args{"list", missing};
    if (c.json) args.emplace_back("--json");
    const ProgramResult result = RunQuenmarchCli(args);
    EXPECT_EQ(result.exitCode, 1) << c.name;
    // substr stops at the end of a shorter text, so too little output fails the comparison instead
    // of throwing.
    EXPECT_EQ(result.err.substr(0, c.expectedStart.size()), c.expectedStart) << c.name;
  }
}

TEST(CliLanguage, AUsageErrorInGerman) {
  const GermanEnvironment german;
  const ProgramResult result = RunQuenmarchCli({"lsit"});
  EXPECT_EQ(result.exitCode, 2);
  // The list of commands that follows is not compared, so a new command does not break the test.
  EXPECT_TRUE(
      result.err.starts_with("quenmarch-cli: Unbekannter Befehl „lsit“. Die Befehle sind: "))
      << result.err;
}

// The identity and outgoing-server errors in Thunderbird's German words.
TEST(CliLanguage, ListErrorsInGerman) {
  const GermanEnvironment german;
  const TempFolder temp;
  const std::string prefs = temp.File("prefs.js");
  // account1 has two identities and there is one outgoing server, so 3 and 4 name nothing; "1,"
  // has an empty piece after its comma.
  WriteBytes(prefs,
             "user_pref(\"mail.account.account1.identities\", \"id1,id2\");\n"
             "user_pref(\"mail.account.account1.server\", \"server1\");\n"
             "user_pref(\"mail.accountmanager.accounts\", \"account1\");\n"
             "user_pref(\"mail.smtpservers\", \"smtp1\");\n");
  const struct {
    std::vector<std::string> args;
    std::string err;
  } cases[] = {
      {{"identities", prefs, "1", "3"},
       "quenmarch-cli: „3“ ist keine Identität von account1 in „" + prefs + "“.\n"},
      {{"outgoing", prefs, "4"},
       "quenmarch-cli: „4“ ist kein Postausgangs-Server (SMTP) in „" + prefs + "“.\n"},
      {{"outgoing", prefs, "1,"}, "quenmarch-cli: Leere Servernummer in „1,“.\n"},
  };
  for (const auto& c : cases) {
    const ProgramResult result = RunQuenmarchCli(c.args);
    EXPECT_EQ(result.exitCode, 2) << c.args.front();
    EXPECT_EQ(result.err, c.err);
  }
}

// A Save or restore refused for the file's own reasons says the whole sentence
// in German, the reason included.
TEST(CliLanguage, SaveAndRestoreRefusalsInGerman) {
  const GermanEnvironment german;
  const TempFolder temp;
  const std::string prefs = temp.File("prefs.js");
  const std::string other = temp.File("other.js");
  const std::string content =
      "user_pref(\"mail.account.account1.server\", \"server1\");\n"
      "user_pref(\"mail.account.account2.server\", \"server2\");\n"
      "user_pref(\"mail.accountmanager.accounts\", \"account1,account2\");\n"
      "user_pref(\"mail.server.server1.type\", \"imap\");\n"
      "user_pref(\"mail.server.server2.type\", \"imap\");\n";
  WriteBytes(prefs, content);
  // Same bytes as prefs.js, so the refusal to restore it cannot come from its contents.
  WriteBytes(other, content);
  std::filesystem::permissions(prefs,
                               std::filesystem::perms::owner_write |
                                   std::filesystem::perms::group_write |
                                   std::filesystem::perms::others_write,
                               std::filesystem::perm_options::remove);
  const ProgramResult readOnly = RunQuenmarchCli({"order", prefs, "2,1"});
  EXPECT_NE(readOnly.exitCode, 0);
  EXPECT_EQ(readOnly.err, "quenmarch-cli: Die Datei „" + prefs +
                              "“ kann nicht gespeichert werden: sie ist schreibgeschützt. Die "
                              "Datei wurde nicht geändert.\n");
  // prefs.js is still read-only here, yet the message expected is the one about the backup, so
  // that reason must win.
  const ProgramResult notABackup = RunQuenmarchCli({"restore", prefs, "other.js"});
  EXPECT_NE(notABackup.exitCode, 0);
  EXPECT_EQ(notABackup.err, "quenmarch-cli: „other.js“ kann nicht nach „" + prefs +
                                "“ wiederhergestellt werden: Es ist keine Sicherung dieser "
                                "Datei. Die Datei wurde nicht geändert.\n");
}

}  // namespace
}  // namespace quenmarch::test
