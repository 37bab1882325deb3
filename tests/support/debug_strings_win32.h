#pragma once

// Windows only: what a program writes with OutputDebugStringA, read as its
// debugger reads it.

#include <string>
#include <vector>

namespace quenmarch::test {

struct DebuggedRun {
  std::vector<std::string> debugStrings;  // in the order written, without their NUL
  int exitCode = -1;                      // -1 when the run could not be followed
};

// Starts the program (UTF-8 path and arguments) as the debugger of it and
// follows it to its end.
DebuggedRun RunUnderDebugger(const std::string& program, const std::vector<std::string>& args);

}  // namespace quenmarch::test
