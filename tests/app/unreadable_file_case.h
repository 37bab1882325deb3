#pragma once

#include <string>

namespace quenmarch::test {

// The environment variable that makes the test program run the unreadable-file
// case alone, in the folder it names, and report through its exit status.
inline constexpr const char* kUnreadableCaseVariable = "QUENMARCH_TEST_UNREADABLE_FOLDER";

// Starts the window on <folder>/prefs.js, which the caller has made unreadable
// to this process. Returns what went wrong, or the empty text.
std::string RunUnreadableFileCase(const std::string& folder);

}  // namespace quenmarch::test
