#pragma once

// Real files in a fresh temporary folder, a frozen clock, and a child process
// for the operations a test must not do in its own process (run as another
// user, hold a lock, mount a small disk).

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "save/clock.h"
#include "tests/support/frozen_clock.h"
#include "tests/support/temp_folder.h"

namespace quenmarch::test {

// 5 March 2024, 14:07:09.
inline constexpr LocalDateTime kMarchFifth{2024, 3, 5, 14, 7, 9};
inline constexpr char kMarchFifthSuffix[] = ".2024-03-05_14-07-09.backup";

// What a child process reported through its pipe, and how it ended.
struct ChildResult {
  std::string output;
  int exitCode = -1;  // -1 when it did not exit normally
};

// Runs the body in a forked child (POSIX builds only) and returns the text it returned; an
// exception escaping the body is reported as "threw: <what>" with exit code 1.
ChildResult RunInChild(const std::function<std::string()>& body);

}  // namespace quenmarch::test
