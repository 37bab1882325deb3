#pragma once

#include <string>
#include <vector>

namespace quenmarch::test {

struct ProgramResult {
  int exitCode = -1;  // -1 when the program did not exit normally (a signal)
  std::string out;
  std::string err;
};

struct RunOptions {
  // Where standard output goes instead of being captured (e.g. "/dev/full").
  std::string stdoutPath;
  // Standard output is a pipe whose reader has gone (POSIX).
  bool stdoutToClosedPipe = false;
  // Drop to the unprivileged user "nobody" before running: root ignores permission
  // bits, so this is how a test meets a folder it may not write.
  bool asNobody = false;
};

// Runs quenmarch-cli with the arguments, each passed as one argv item (no shell),
// and waits for it.
ProgramResult RunQuenmarchCli(const std::vector<std::string>& args, const RunOptions& options = {});

}  // namespace quenmarch::test
