// On Windows the unit's start-up line goes to the system debug output, read
// here as a debugger reads it from a program that starts the unit.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/debug_strings_win32.h"

namespace quenmarch {

namespace {

TEST(UnitStartUp, InitialisationWritesOneDebugLine) {
  const quenmarch::test::DebuggedRun run =
      quenmarch::test::RunUnderDebugger(REGTOOLS_PROBE, {"start-up"});
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.debugStrings, std::vector<std::string>{"Initialization: zorRegyTools"});
}

}  // namespace

}  // namespace quenmarch
