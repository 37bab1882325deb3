#pragma once

#include <string>

namespace quenmarch::test {

// A file of tests/data/cli.
inline std::string FixturePath(const std::string& name) {
  return QUENMARCH_CLI_TEST_DATA "/" + name;
}

}  // namespace quenmarch::test
