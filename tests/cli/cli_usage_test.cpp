#include <gtest/gtest.h>

#include <string>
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
  EXPECT_NE(help.out.find("Exit status: 0 done; 1 "), std::string::npos) << help.out;
  EXPECT_NE(help.out.find("; 3 the order was saved, but"), std::string::npos) << help.out;
  EXPECT_NE(
      help.out.find("a TAB, CR, LF or backslash inside a field is written as \\t, \\r, \\n or "
                    "\\\\."),
      std::string::npos)
      << help.out;
  EXPECT_EQ(help.err, "");

  const ProgramResult orderHelp = RunQuenmarchCli({"order", "--help"});
  EXPECT_EQ(orderHelp.exitCode, 0);
  EXPECT_NE(orderHelp.out.find("NUMBERS"), std::string::npos) << orderHelp.out;

  const ProgramResult version = RunQuenmarchCli({"--version"});
  EXPECT_EQ(version.exitCode, 0);
  EXPECT_EQ(version.out, "quenmarch-cli " QUENMARCH_VERSION "\n");
  EXPECT_EQ(version.err, "");
}

TEST(CliUsage, MalformedCommandLinesExitWithUsageStatus) {
  const std::string prefs = FixturePath("basic.prefs.js");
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
    for (const auto& arg : args) joined += " [" + arg + "]";
    SCOPED_TRACE(joined);
    const ProgramResult result = RunQuenmarchCli(args);
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_EQ(result.out, "");
    EXPECT_NE(result.err, "");
  }
}

}  // namespace
}  // namespace quenmarch::test
