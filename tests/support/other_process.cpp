#include "tests/support/other_process.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace quenmarch::test {

OtherProcess::OtherProcess(const std::string& lockFile) {
  int ready[2];
  int release[2];
  // Close-on-exec: a program a test runs meanwhile must not hold the release
  // end, or the lock would outlive this object until that program ends.
  if (::pipe2(ready, O_CLOEXEC) != 0) return;
  if (::pipe2(release, O_CLOEXEC) != 0) {
    ::close(ready[0]);
    ::close(ready[1]);
    return;
  }
  pid_ = ::fork();
  if (pid_ == 0) {
    // Only async-signal-safe calls between fork and _exit.
    ::close(ready[0]);
    ::close(release[1]);
    char status = 'y';
    if (!lockFile.empty()) {
      const int fd = ::open(lockFile.c_str(), O_RDWR | O_CREAT, 0644);
      struct flock lock {};
      lock.l_type = F_WRLCK;
      lock.l_whence = SEEK_SET;
      if (fd < 0 || ::fcntl(fd, F_SETLK, &lock) != 0) status = 'n';
    }
    if (::write(ready[1], &status, 1) != 1) ::_exit(1);
    // Returns when the parent closes its end; the lock goes with the process.
    [[maybe_unused]] const auto ignored = ::read(release[0], &status, 1);
    ::_exit(0);
  }
  ::close(ready[1]);
  ::close(release[0]);
  release_ = release[1];
  char status = 'n';
  ready_ = pid_ > 0 && ::read(ready[0], &status, 1) == 1 && status == 'y';
  ::close(ready[0]);
}

OtherProcess::~OtherProcess() {
  if (release_ >= 0) ::close(release_);
  if (pid_ > 0) ::waitpid(pid_, nullptr, 0);
}

pid_t DeadProcessId() {
  const pid_t pid = ::fork();
  if (pid == 0) ::_exit(0);
  ::waitpid(pid, nullptr, 0);
  return pid;
}

}  // namespace quenmarch::test
