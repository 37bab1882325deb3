#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <stdexcept>

#include "probe_process.h"

extern char** environ;

namespace quenmarch {

struct Probe::ChildProcess {
  pid_t pid = 0;
  int out = -1;
  int exit = -1;

  void Reap(int status) {
    pid = 0;
    exit = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
};

Probe::Probe(std::vector<std::string> args) : child_(std::make_unique<ChildProcess>()) {
  args.insert(args.begin(), REGTOOLS_PROBE);
  std::vector<char*> argv;
  for (std::string& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);
  int fds[2];
  if (pipe(fds) != 0) throw std::runtime_error("pipe failed");
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, fds[0]);
  const int status =
      posix_spawn(&child_->pid, REGTOOLS_PROBE, &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  close(fds[1]);
  child_->out = fds[0];
  if (status != 0) {
    close(child_->out);
    throw std::runtime_error("posix_spawn failed");
  }
}

Probe::~Probe() {
  Wait();
  close(child_->out);
}

bool Probe::HasExited() {
  int status = 0;
  if (child_->pid <= 0) return true;
  if (waitpid(child_->pid, &status, WNOHANG) != child_->pid) return false;
  child_->Reap(status);
  return true;
}

int Probe::Wait() {
  if (child_->pid > 0) {
    int status = 0;
    waitpid(child_->pid, &status, 0);
    child_->Reap(status);
  }
  return child_->exit;
}

std::string Probe::Output() {
  std::string text;
  char buffer[256];
  for (ssize_t n; (n = read(child_->out, buffer, sizeof buffer)) > 0;) {
    text.append(buffer, static_cast<std::size_t>(n));
  }
  return text;
}

}  // namespace quenmarch
