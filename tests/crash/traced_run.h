#pragma once

#include <string>
#include <vector>

namespace quenmarch::test {

struct TracedRun {
  bool killed = false;  // SIGKILL came before the program ended by itself
  int exitCode = -1;    // when it ended by itself
  // System calls the program began, counted from the first after its exec.
  long systemCalls = 0;
  // The number of the first of them that named a path inside `watchedFolder`,
  // or 0 when none did.
  long firstInFolder = 0;
};

// Runs the program under ptrace with its output thrown away, and kills it with
// SIGKILL as it enters system call number killAt (from 1; 0 never kills).
TracedRun RunKilledAtSystemCall(const std::string& program, const std::vector<std::string>& args,
                                long killAt, const std::string& watchedFolder);

}  // namespace quenmarch::test
