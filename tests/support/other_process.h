#pragma once

#include <sys/types.h>

#include <string>

namespace quenmarch::test {

// A child process that lives until the object goes. Given a file, it holds an
// fcntl write lock on it (creating it when missing), as a running Thunderbird
// holds .parentlock.
class OtherProcess {
 public:
  explicit OtherProcess(const std::string& lockFile = {});
  OtherProcess(const OtherProcess&) = delete;
  OtherProcess& operator=(const OtherProcess&) = delete;
  ~OtherProcess();

  // True once the child runs and holds its lock, if it was given one.
  bool ready() const { return ready_; }
  pid_t pid() const { return pid_; }

 private:
  pid_t pid_ = -1;
  int release_ = -1;
  bool ready_ = false;
};

// The id of a process that has already ended.
pid_t DeadProcessId();

}  // namespace quenmarch::test
