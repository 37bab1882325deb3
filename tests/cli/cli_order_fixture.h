#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/cli/fixture_path.h"
#include "tests/cli/run_program.h"
#include "tests/support/temp_folder.h"

namespace quenmarch::test {

// A profile folder holding a copy of one fixture as prefs.js.
class CliOrder : public ::testing::Test {
 protected:
  std::string UseFixture(const std::string& fixture) {
    original_ = ReadBytes(FixturePath(fixture));
    WriteBytes(Prefs(), original_);
    return Prefs();
  }
  std::string Prefs() const { return folder_.File("prefs.js"); }

  // Nothing was written: prefs.js holds its old bytes and no backup was made.
  void ExpectUntouched() const {
    EXPECT_EQ(ReadBytes(Prefs()), original_);
    EXPECT_EQ(folder_.Names(), std::vector<std::string>{"prefs.js"});
  }

  TempFolder folder_;
  std::string original_;
};

// One line on standard error that names the file; nothing on standard output.
inline void ExpectOneLineNaming(const ProgramResult& result, const std::string& name) {
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_EQ(result.out, "");
  EXPECT_EQ(result.err.rfind("quenmarch-cli: ", 0), 0u) << result.err;
  EXPECT_EQ(result.err.find('\n'), result.err.size() - 1) << result.err;
  EXPECT_NE(result.err.find(name), std::string::npos) << result.err;
}

}  // namespace quenmarch::test
