/*
 * Runs a test body in a forked child and carries its text back through a pipe. The child writes
 * the whole text and leaves by _exit. The parent reads to end of file and only then waits, so a
 * text larger than the pipe's buffer cannot leave both sides blocked.
 */
#include "tests/save/save_test_support.h"

#include <sys/wait.h>
#include <unistd.h>

namespace quenmarch::test {

ChildResult RunInChild(const std::function<std::string()>& body) {
  int channel[2];
  if (pipe(channel) != 0) return {"pipe failed", -1};
  const pid_t child = fork();
  if (child < 0) return {"fork failed", -1};
  if (child == 0) {
    close(channel[0]);
    std::string output;
    int code = 0;
    try {
      output = body();
    } catch (const std::exception& error) {
      output = std::string("threw: ") + error.what();
      code = 1;
    }
    const char* data = output.data();
    std::size_t left = output.size();
    while (left > 0) {
      const ssize_t written = write(channel[1], data, left);
      if (written <= 0) break;
      data += written;
      left -= static_cast<std::size_t>(written);
    }
    close(channel[1]);
    _exit(code);  // no gtest teardown, no atexit handlers in the child
  }
  // The parent's own write end must go before the loop, or read would never report end of file.
  close(channel[1]);
  ChildResult result;
  char buffer[4096];
  ssize_t got = 0;
  while ((got = read(channel[0], buffer, sizeof buffer)) > 0) {
    result.output.append(buffer, static_cast<std::size_t>(got));
  }
  close(channel[0]);
  int status = 0;
  waitpid(child, &status, 0);
  if (WIFEXITED(status)) result.exitCode = WEXITSTATUS(status);
  return result;
}

}  // namespace quenmarch::test
