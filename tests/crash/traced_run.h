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
  // Calls answered with withoutHardLinks' errors instead of the kernel.
  long answered = 0;
};

// Runs the program under ptrace with its output thrown away, and kills it with
// SIGKILL as it enters system call number killAt (from 1; 0 never kills).
// withoutHardLinks answers as a FAT disk does: link and linkat fail with EPERM
// and an O_TMPFILE open with EOPNOTSUPP, none of them reaching the kernel.
TracedRun RunKilledAtSystemCall(const std::string& program, const std::vector<std::string>& args,
                                long killAt, const std::string& watchedFolder,
                                bool withoutHardLinks = false);

// Whether withoutHardLinks can be given on this processor.
bool CanAnswerForTheKernel();

}  // namespace quenmarch::test
