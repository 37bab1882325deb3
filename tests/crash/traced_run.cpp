#include "tests/crash/traced_run.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/ptrace.h>
#include <sys/syscall.h>
#include <sys/uio.h>
#include <sys/user.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>

extern char** environ;

namespace quenmarch::test {
namespace {

// The argument that holds a path, for the calls that take one; -1 otherwise.
int PathArgument(unsigned long long number) {
  switch (number) {
#ifdef SYS_open
    case SYS_open:
    case SYS_stat:
    case SYS_lstat:
    case SYS_access:
    case SYS_readlink:
    case SYS_rename:
    case SYS_unlink:
#endif
    case SYS_truncate:
      return 0;
    case SYS_openat:
    case SYS_newfstatat:
    case SYS_statx:
    case SYS_faccessat:
    case SYS_readlinkat:
    case SYS_unlinkat:
    case SYS_renameat2:
#ifdef SYS_faccessat2
    case SYS_faccessat2:
#endif
      return 1;
    default:
      return -1;
  }
}

// ptrace and process_vm_readv take numbers (options, signals, sizes, the
// tracee's addresses) in their pointer arguments.
void* AsPointer(unsigned long long value) {
  // NOLINTNEXTLINE(performance-no-int-to-ptr): the kernel's interface asks for it
  return reinterpret_cast<void*>(value);
}

// The NUL-ended text at address in the tracee, up to 4096 bytes.
std::string ReadTraceeText(pid_t pid, unsigned long long address) {
  char buffer[4096];
  iovec local{buffer, sizeof buffer};
  iovec remote{AsPointer(address), sizeof buffer};
  // A read may stop at an unmapped page: try the bytes up to the page's end.
  ssize_t read = process_vm_readv(pid, &local, 1, &remote, 1, 0);
  if (read <= 0) {
    remote.iov_len = 4096 - (address % 4096);
    local.iov_len = remote.iov_len;
    read = process_vm_readv(pid, &local, 1, &remote, 1, 0);
  }
  if (read <= 0) return {};
  return std::string(buffer, strnlen(buffer, static_cast<std::size_t>(read)));
}

// The error a file system without hard links gives the call, or 0 for a call
// it lets through.
int ErrorWithoutHardLinks(const __ptrace_syscall_info& info) {
  switch (info.entry.nr) {
#ifdef SYS_link
    case SYS_link:
#endif
    case SYS_linkat:
      return EPERM;
#ifdef SYS_open
    case SYS_open:
      return (info.entry.args[1] & O_TMPFILE) == O_TMPFILE ? EOPNOTSUPP : 0;
#endif
    case SYS_openat:
      return (info.entry.args[2] & O_TMPFILE) == O_TMPFILE ? EOPNOTSUPP : 0;
    default:
      return 0;
  }
}

#if defined(__x86_64__)
// At the call's entry: the kernel skips a call numbered -1. At its exit: the
// error is what the program sees.
void SkipSystemCall(pid_t pid) {
  user_regs_struct registers{};
  ptrace(PTRACE_GETREGS, pid, nullptr, &registers);
  registers.orig_rax = static_cast<unsigned long long>(-1);
  ptrace(PTRACE_SETREGS, pid, nullptr, &registers);
}
void SetSystemCallError(pid_t pid, int error) {
  user_regs_struct registers{};
  ptrace(PTRACE_GETREGS, pid, nullptr, &registers);
  registers.rax = static_cast<unsigned long long>(-static_cast<long long>(error));
  ptrace(PTRACE_SETREGS, pid, nullptr, &registers);
}
#else
void SkipSystemCall(pid_t) { throw std::logic_error("no kernel answers on this processor"); }
void SetSystemCallError(pid_t, int) {}
#endif

void WaitFor(pid_t pid, int& status) {
  while (waitpid(pid, &status, __WALL) < 0) {
    if (errno != EINTR) throw std::runtime_error("waitpid failed");
  }
}

}  // namespace

bool CanAnswerForTheKernel() {
#if defined(__x86_64__)
  return true;
#else
  return false;
#endif
}

TracedRun RunKilledAtSystemCall(const std::string& program, const std::vector<std::string>& args,
                                long killAt, const std::string& watchedFolder,
                                bool withoutHardLinks) {
  std::vector<std::string> items{program};
  items.insert(items.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (std::string& item : items) argv.push_back(item.data());
  argv.push_back(nullptr);
  // A sanitized build's leak check traces the process itself at exit, which a
  // traced process cannot allow.
  std::vector<std::string> envItems{"ASAN_OPTIONS=detect_leaks=0"};
  for (char** entry = environ; *entry != nullptr; ++entry) {
    if (std::strncmp(*entry, "ASAN_OPTIONS=", 13) != 0) envItems.emplace_back(*entry);
  }
  std::vector<char*> envp;
  for (std::string& item : envItems) envp.push_back(item.data());
  envp.push_back(nullptr);

  const pid_t pid = fork();
  if (pid < 0) throw std::runtime_error("fork failed");
  if (pid == 0) {
    const int null = open("/dev/null", O_RDWR);
    if (null < 0 || dup2(null, STDOUT_FILENO) < 0 || dup2(null, STDERR_FILENO) < 0) _exit(126);
    if (ptrace(PTRACE_TRACEME, 0, nullptr, nullptr) != 0) _exit(125);
    raise(SIGSTOP);
    execve(argv[0], argv.data(), envp.data());
    _exit(127);
  }

  int status = 0;
  WaitFor(pid, status);
  if (!WIFSTOPPED(status)) throw std::runtime_error("traced child did not stop");
  const long options = PTRACE_O_TRACESYSGOOD | PTRACE_O_TRACEEXEC | PTRACE_O_EXITKILL;
  if (ptrace(PTRACE_SETOPTIONS, pid, nullptr,
             AsPointer(static_cast<unsigned long long>(options))) != 0) {
    kill(pid, SIGKILL);
    WaitFor(pid, status);
    throw std::runtime_error(std::string("ptrace: ") + std::strerror(errno));
  }

  TracedRun run;
  bool execed = false;
  int deliver = 0;
  int answer = 0;  // the error to give at the exit of a skipped call
  for (;;) {
    if (ptrace(PTRACE_SYSCALL, pid, nullptr, AsPointer(static_cast<unsigned long long>(deliver))) !=
        0) {
      throw std::runtime_error(std::string("ptrace: ") + std::strerror(errno));
    }
    deliver = 0;
    WaitFor(pid, status);
    if (WIFEXITED(status)) {
      run.exitCode = WEXITSTATUS(status);
      return run;
    }
    if (WIFSIGNALED(status)) return run;
    if (!WIFSTOPPED(status)) continue;
    const int signal = WSTOPSIG(status);
    if (signal == SIGTRAP && (status >> 16) == PTRACE_EVENT_EXEC) {
      execed = true;
      continue;
    }
    if (signal != (SIGTRAP | 0x80)) {
      deliver = signal;  // the program's own signal goes on to it
      continue;
    }
    __ptrace_syscall_info info{};
    if (ptrace(PTRACE_GET_SYSCALL_INFO, pid, AsPointer(sizeof info), &info) <= 0) {
      throw std::runtime_error(std::string("ptrace: ") + std::strerror(errno));
    }
    if (info.op == PTRACE_SYSCALL_INFO_EXIT && answer != 0) {
      SetSystemCallError(pid, answer);
      answer = 0;
    }
    if (!execed || info.op != PTRACE_SYSCALL_INFO_ENTRY) continue;
    ++run.systemCalls;
    if (run.firstInFolder == 0) {
      const int argument = PathArgument(info.entry.nr);
      if (argument >= 0 &&
          ReadTraceeText(pid, info.entry.args[argument]).starts_with(watchedFolder)) {
        run.firstInFolder = run.systemCalls;
      }
    }
    if (run.systemCalls == killAt) {
      kill(pid, SIGKILL);
      do {
        WaitFor(pid, status);
      } while (!WIFEXITED(status) && !WIFSIGNALED(status));
      run.killed = true;
      return run;
    }
    if (withoutHardLinks) {
      answer = ErrorWithoutHardLinks(info);
      if (answer != 0) {
        SkipSystemCall(pid);
        ++run.answered;
      }
    }
  }
}

}  // namespace quenmarch::test
