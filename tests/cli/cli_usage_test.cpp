/*
 * Runs the built program as a child process through RunQuenmarchCli and compares its exit status,
 * standard output and standard error with fixed text. Requested help and version text must come
 * out on standard output with status 0, while a bad command line must leave that stream empty,
 * explain itself on standard error and exit with 2. One test also reads the manual and holds its
 * synopsis against what the program prints for --help, so the two have to change together. The
 * list of commands is spelled out in several tests, and a new command has to be added to each by
 * hand.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "tests/cli/fixture_path.h"
#include "tests/cli/run_program.h"
#include "tests/support/temp_folder.h"

namespace quenmarch::test {
namespace {

TEST(CliUsage, HelpAndVersionGoToStandardOutput) {
  const ProgramResult help = RunQuenmarchCli({"--help"});
  EXPECT_EQ(help.exitCode, 0);
  EXPECT_NE(help.out.find("Usage: quenmarch-cli"), std::string::npos) << help.out;
  EXPECT_NE(help.out.find("list"), std::string::npos);
  EXPECT_NE(help.out.find("order"), std::string::npos);
  // These pieces are matched as plain substrings, so rewording the help or wrapping its lines at
  // another place inside one of them fails the test.
  EXPECT_NE(help.out.find("Exit status: 0 done (also when nothing needed to change); 1 "),
            std::string::npos)
      << help.out;
  EXPECT_NE(help.out.find("; 3 the order was saved, but"), std::string::npos) << help.out;
  EXPECT_NE(help.out.find("; 5 Thunderbird holds the profile"), std::string::npos) << help.out;
  EXPECT_NE(
      help.out.find("a TAB, CR, LF or backslash inside a field is written as \\t, \\r, \\n or "
                    "\\\\."),
      std::string::npos)
      << help.out;
  EXPECT_EQ(help.err, "");

  // Each command's help names every option it takes.
  const std::vector<std::pair<std::string, std::vector<std::string>>> commands = {
      {"order", {"NUMBERS", "--profile", "--by", "--dry-run", "--wait [=SECONDS]", "--json"}},
      {"default", {"NUMBER", "--profile", "--by", "--dry-run", "--wait [=SECONDS]", "--json"}},
      {"restore", {"BACKUP", "--profile", "--dry-run", "--wait [=SECONDS]", "--json"}},
      {"backups", {"--prune KEEP", "--json"}},
      {"profiles", {"--check", "--json"}},
      {"list", {"--profile", "--json"}},
      {"check", {"--profile", "--json"}},
  };
  // The words are searched for in standard output alone, so help printed to the other stream would
  // not count.
  for (const auto& [command, words] : commands) {
    const ProgramResult commandHelp = RunQuenmarchCli({command, "--help"});
    EXPECT_EQ(commandHelp.exitCode, 0);
    for (const std::string& word : words) {
      EXPECT_NE(commandHelp.out.find(word), std::string::npos) << command << ": " << word;
    }
  }

  const ProgramResult version = RunQuenmarchCli({"--version"});
  EXPECT_EQ(version.exitCode, 0);
  // The version macro has to be a string literal, because it is joined to its neighbours at
  // compile time.
  EXPECT_EQ(version.out, "quenmarch-cli " QUENMARCH_VERSION "\n");
  EXPECT_EQ(version.err, "");
}

// The manual's SYNOPSIS line of each command names every option its --help does.
TEST(CliUsage, TheManualShowsEveryCommandAndOptionAsTheyParse) {
  const std::string manual = ReadBytes(QUENMARCH_CLI_MANUAL);
  // The second argument of substr is a length, hence the subtraction of the two heading positions.
  const std::string synopsis = manual.substr(
      manual.find("# SYNOPSIS"), manual.find("# DESCRIPTION") - manual.find("# SYNOPSIS"));
  const std::string help = RunQuenmarchCli({"--help"}).out;
  const std::string subcommands = help.substr(help.find("Subcommands:"));
  for (const char* command : {"list", "order", "check", "default", "backups", "restore",
                              "identities", "outgoing", "profiles"}) {
    SCOPED_TRACE(command);
    // The line break, two spaces and trailing space tie the match to the start of a row in the
    // list; the word "order" inside a description would not satisfy it.
    EXPECT_NE(subcommands.find(std::string("\n  ") + command + " "), std::string::npos);
    // From "*quenmarch-cli* *order*" to the next command's line.
    const std::size_t start = synopsis.find(std::string("*quenmarch-cli* *") + command + "*");
    // Fatal on purpose: with npos as its start, the substr below would throw instead of reporting
    // which command is absent.
    ASSERT_NE(start, std::string::npos);
    // An entry ends at the first blank line. If none follows, the length is huge and substr stops
    // at the end of the synopsis.
    const std::string line = synopsis.substr(start, synopsis.find("\n\n", start) - start);
    const std::string commandHelp = RunQuenmarchCli({command, "--help"}).out;
    for (std::size_t at = commandHelp.find("  --"); at != std::string::npos;
         at = commandHelp.find("  --", at + 1)) {
      // The name ends at a space, "[" or "=", so "  --wait [=SECONDS]" yields "--wait", which the
      // manual must show as "*--wait*".
      const std::size_t end = commandHelp.find_first_of(" [=", at + 2);
      const std::string option = commandHelp.substr(at + 2, end - at - 2);
      EXPECT_NE(line.find("*" + option + "*"), std::string::npos) << option << " in " << line;
    }
  }
}

TEST(CliUsage, AnUnknownCommandNamesItselfAndTheCommands) {
  // With --json in front of the command even a usage error is JSON, yet it still goes to standard
  // error. The status inside the object repeats the exit status.
  const ProgramResult result = RunQuenmarchCli({"--json", "rename", "x"});
  EXPECT_EQ(result.exitCode, 2);
  EXPECT_EQ(result.out, "");
  EXPECT_EQ(
      result.err,
      "{\"version\":1,\"error\":{\"status\":2,\"code\":\"usage\",\"message\":\"Unknown "
      "command \\\"rename\\\". The commands are: list, order, check, default, backups, restore, "
      "identities, outgoing, profiles.\"}}\n");
  EXPECT_EQ(RunQuenmarchCli({"rename"}).err,
            "quenmarch-cli: Unknown command \"rename\". The commands are: list, order, check, "
            "default, backups, restore, identities, outgoing, profiles.\n");
}

TEST(CliUsage, MalformedCommandLinesExitWithUsageStatus) {
  const std::string prefs = FixturePath("basic.prefs.js");
  // In order: no arguments, an unknown command, an unaccepted option before the command, a missing
  // file, a surplus argument, an order without numbers, numbers split over two arguments, and two
  // commands in one line.
  const std::vector<std::vector<std::string>> cases = {
      {},
      {"rename", prefs},
      {"--verbose", "list", prefs},
      {"list"},
      {"list", prefs, "extra"},
      {"order", prefs},
      {"order", prefs, "1", "2"},
      {"list", prefs, "order", prefs, "1"},
  };
  for (const auto& args : cases) {
    std::string joined;
    // Brackets show where one argument ends and the next begins; the case without arguments gives
    // an empty trace.
    for (const auto& arg : args) joined += " [" + arg + "]";
    SCOPED_TRACE(joined);
    const ProgramResult result = RunQuenmarchCli(args);
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_EQ(result.out, "");
    // Only the presence of a message is required here, so its wording can change freely.
    EXPECT_NE(result.err, "");
  }
}

}  // namespace
}  // namespace quenmarch::test
