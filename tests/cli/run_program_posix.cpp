#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <stdexcept>
#include <string>

#include "tests/cli/fixture_path.h"
#include "tests/cli/run_program.h"
#include "tests/support/nobody.h"
#include "tests/support/temp_folder.h"

extern char** environ;

namespace quenmarch::test {
namespace {

// A descriptor closed when it goes, whichever way the run ends.
class Descriptor {
 public:
  Descriptor(const std::string& path, int flags, mode_t mode = 0)
      : fd_(::open(path.c_str(), flags | O_CLOEXEC, mode)) {
    if (fd_ < 0) throw std::runtime_error("cannot open " + path);
  }
  explicit Descriptor(int fd) : fd_(fd) {}
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  ~Descriptor() { ::close(fd_); }
  int get() const { return fd_; }

 private:
  int fd_;
};

// Files, not pipes: the child can then write any amount to both streams without
// the parent having to drain them while it waits.
Descriptor OpenForWriting(const std::string& path) {
  return Descriptor(path, O_WRONLY | O_CREAT | O_TRUNC, 0644);
}

Descriptor StandardOutput(const RunOptions& options, const std::string& path) {
  if (!options.stdoutToClosedPipe) return OpenForWriting(path);
  int ends[2] = {-1, -1};
  if (::pipe2(ends, O_CLOEXEC) != 0) throw std::runtime_error("cannot make a pipe");
  ::close(ends[0]);
  return Descriptor(ends[1]);
}

}  // namespace

ProgramResult RunQuenmarchCli(const std::vector<std::string>& args, const RunOptions& options) {
  const TempFolder capture;
  const std::string outPath = options.stdoutPath.empty() ? capture.File("out") : options.stdoutPath;
  const std::string errPath = capture.File("err");
  const Descriptor out = StandardOutput(options, outPath);
  const Descriptor err = OpenForWriting(errPath);
  // Run the program through a descriptor opened here: a child that has dropped
  // to nobody may not be able to reach the build folder by its path (a
  // checkout under a private home folder), but it can still run the file.
  const Descriptor program(QUENMARCH_CLI_PATH, O_RDONLY);

  std::vector<std::string> items{QUENMARCH_CLI_PATH};
  items.insert(items.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (std::string& item : items) argv.push_back(item.data());
  argv.push_back(nullptr);

  const pid_t pid = ::fork();
  if (pid == 0) {
    // Only async-signal-safe calls between fork and exec.
    if (::dup2(out.get(), STDOUT_FILENO) < 0 || ::dup2(err.get(), STDERR_FILENO) < 0) {
      ::_exit(126);
    }
    if (options.asNobody && !BecomeNobody()) ::_exit(126);
    // As a shell starts it, whatever this test program does with the signal.
    ::signal(SIGPIPE, SIG_DFL);
    ::fexecve(program.get(), argv.data(), environ);
    ::_exit(127);
  }
  if (pid < 0) throw std::runtime_error("fork failed");

  int status = 0;
  while (::waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) throw std::runtime_error("waitpid failed");
  }
  ProgramResult result;
  result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  if (options.stdoutPath.empty() && !options.stdoutToClosedPipe) result.out = ReadBytes(outPath);
  result.err = ReadBytes(errPath);
  return result;
}

}  // namespace quenmarch::test
