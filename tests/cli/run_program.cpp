#include "tests/cli/run_program.h"

#include <fcntl.h>
#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <stdexcept>
#include <string>

#include "tests/cli/fixture_path.h"
#include "tests/support/temp_folder.h"

extern char** environ;

namespace quenmarch::test {
namespace {

constexpr uid_t kNobody = 65534;

// Files, not pipes: the child can then write any amount to both streams without
// the parent having to drain them while it waits.
int OpenForWriting(const std::string& path) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) throw std::runtime_error("cannot create " + path);
  return fd;
}

}  // namespace

ProgramResult RunQuenmarchCli(const std::vector<std::string>& args, const RunOptions& options) {
  const TempFolder capture;
  const std::string outPath = options.stdoutPath.empty() ? capture.File("out") : options.stdoutPath;
  const std::string errPath = capture.File("err");
  const int outFd = OpenForWriting(outPath);
  const int errFd = OpenForWriting(errPath);
  // Run the program through a descriptor opened here: a child that has dropped
  // to nobody may not be able to reach the build folder by its path (a
  // checkout under a private home folder), but it can still run the file.
  const int programFd = ::open(QUENMARCH_CLI_PATH, O_RDONLY | O_CLOEXEC);
  if (programFd < 0) throw std::runtime_error(std::string("cannot open ") + QUENMARCH_CLI_PATH);

  std::vector<std::string> items{QUENMARCH_CLI_PATH};
  items.insert(items.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (std::string& item : items) argv.push_back(item.data());
  argv.push_back(nullptr);

  const pid_t pid = ::fork();
  if (pid == 0) {
    // Only async-signal-safe calls between fork and exec.
    if (::dup2(outFd, STDOUT_FILENO) < 0 || ::dup2(errFd, STDERR_FILENO) < 0) ::_exit(126);
    if (options.asNobody &&
        (::setgroups(0, nullptr) != 0 || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0)) {
      ::_exit(126);
    }
    ::fexecve(programFd, argv.data(), environ);
    ::_exit(127);
  }
  ::close(outFd);
  ::close(errFd);
  ::close(programFd);
  if (pid < 0) throw std::runtime_error("fork failed");

  int status = 0;
  while (::waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) throw std::runtime_error("waitpid failed");
  }
  ProgramResult result;
  result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  if (options.stdoutPath.empty()) result.out = ReadBytes(outPath);
  result.err = ReadBytes(errPath);
  return result;
}

}  // namespace quenmarch::test
