/*
 * Runs regtools_probe as a child process and gives back its standard output through a pipe. The
 * constructor spawns the child and keeps the read end; HasExited and Wait share one record of the
 * exit status, so the child is reaped once. ReadLine and Output draw on the same pipe, with unread
 * carrying over what was read beyond a line.
 */
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <stdexcept>
#include <string>
#include <utility>

#include "probe_process.h"

extern char** environ;

namespace quenmarch {

struct Probe::ChildProcess {
  pid_t pid = 0;
  int out = -1;
  int exit = -1;
  // Read past the last line handed out.
  std::string unread;

  // Clearing pid marks the child as collected, so that later calls never wait on a number the
  // system may have given to another process.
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
  // The parent's copy of the write end has to go, or reading would never reach the end of the
  // output.
  close(fds[1]);
  child_->out = fds[0];
  if (status != 0) {
    // The destructor does not run when the constructor throws, so the read end is closed here.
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
  std::string text = std::move(child_->unread);
  child_->unread.clear();
  char buffer[256];
  for (ssize_t n; (n = read(child_->out, buffer, sizeof buffer)) > 0;) {
    text.append(buffer, static_cast<std::size_t>(n));
  }
  return text;
}

std::optional<std::string> Probe::ReadLine(std::chrono::milliseconds within) {
  const auto deadline = std::chrono::steady_clock::now() + within;
  std::string& unread = child_->unread;
  for (;;) {
    const std::size_t end = unread.find('\n');
    if (end != std::string::npos) {
      std::string line = unread.substr(0, end);
      unread.erase(0, end + 1);
      return line;
    }
    // Rounded up, so that a remaining 0.4 ms still polls for 1 ms. The deadline is fixed, so
    // interruptions and partial lines do not extend the wait.
    const auto left =
        std::chrono::ceil<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) return std::nullopt;
    pollfd readable{child_->out, POLLIN, 0};
    const int ready = poll(&readable, 1, static_cast<int>(left.count()));
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0) return std::nullopt;
    char buffer[256];
    const ssize_t n = read(child_->out, buffer, sizeof buffer);
    if (n <= 0) return std::nullopt;
    unread.append(buffer, static_cast<std::size_t>(n));
  }
}

}  // namespace quenmarch
