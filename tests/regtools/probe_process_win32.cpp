/*
 * Runs regtools_probe as a child process with its standard output going to a pipe. The constructor
 * starts it and keeps the process handle and the read end. HasExited only polls, and leaves it to
 * Wait to fetch the exit code and close the handle; Output reads until the pipe ends.
 */
#include <windows.h>

#include <stdexcept>

#include "prefs/win32_text.h"
#include "probe_process.h"
#include "tests/support/command_line_win32.h"

namespace quenmarch {

struct Probe::ChildProcess {
  PROCESS_INFORMATION process{};
  HANDLE out = nullptr;
  int exit = -1;
};

Probe::Probe(std::vector<std::string> args) : child_(std::make_unique<ChildProcess>()) {
  args.insert(args.begin(), REGTOOLS_PROBE);
  // Makes both pipe ends inheritable; the read end is taken back below.
  SECURITY_ATTRIBUTES inherited{sizeof inherited, nullptr, TRUE};
  HANDLE writeEnd = nullptr;
  if (!CreatePipe(&child_->out, &writeEnd, &inherited, 0)) {
    throw std::runtime_error("CreatePipe failed");
  }
  // Only the write end goes to the child.
  SetHandleInformation(child_->out, HANDLE_FLAG_INHERIT, 0);
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
  startup.hStdOutput = writeEnd;
  startup.hStdError = GetStdHandle(STD_ERROR_HANDLE);
  // CreateProcessW may write into the command line, so it needs a modifiable buffer.
  std::wstring commandLine = quenmarch::test::CommandLineOf(args);
  const std::wstring program = quenmarch::WidePath(REGTOOLS_PROBE);
  const BOOL started = CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, TRUE,
                                      0, nullptr, nullptr, &startup, &child_->process);
  // While the parent held this end, ReadFile in Output would never see the pipe end.
  CloseHandle(writeEnd);
  if (!started) {
    CloseHandle(child_->out);
    throw std::runtime_error("CreateProcessW failed");
  }
  CloseHandle(child_->process.hThread);
}

Probe::~Probe() {
  Wait();
  CloseHandle(child_->out);
}

bool Probe::HasExited() {
  if (child_->process.hProcess == nullptr) return true;
  if (WaitForSingleObject(child_->process.hProcess, 0) != WAIT_OBJECT_0) return false;
  Wait();
  return true;
}

int Probe::Wait() {
  if (child_->process.hProcess != nullptr) {
    WaitForSingleObject(child_->process.hProcess, INFINITE);
    DWORD code = 0;
    if (GetExitCodeProcess(child_->process.hProcess, &code)) child_->exit = static_cast<int>(code);
    CloseHandle(child_->process.hProcess);
    // Null marks the child as collected: later calls return the stored exit code and do not touch
    // the closed handle.
    child_->process.hProcess = nullptr;
  }
  return child_->exit;
}

std::string Probe::Output() {
  std::string text;
  char buffer[256];
  DWORD n = 0;
  while (ReadFile(child_->out, buffer, sizeof buffer, &n, nullptr) && n > 0) text.append(buffer, n);
  return text;
}

}  // namespace quenmarch
