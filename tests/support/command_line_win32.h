#pragma once

// Windows only: starting programs the way the tests need.

#include <string>
#include <vector>

namespace quenmarch::test {

// One command line from UTF-8 arguments, each quoted so that the C runtime's
// and CommandLineToArgvW's splitting give it back as it is.
std::wstring CommandLineOf(const std::vector<std::string>& args);

}  // namespace quenmarch::test
