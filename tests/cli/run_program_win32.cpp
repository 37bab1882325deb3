/*
 * Runs the command-line program on Windows and hands back its exit code and what it wrote to both
 * streams. The streams go to two files in a temporary folder, which the child receives as
 * inherited handles. The parent waits for the child without a time limit, closes its handles and
 * only then reads the files.
 */
#include <windows.h>

#include <stdexcept>
#include <string>

#include "prefs/win32_text.h"
#include "tests/cli/run_program.h"
#include "tests/support/command_line_win32.h"
#include "tests/support/temp_folder.h"

namespace quenmarch::test {
namespace {

// A handle closed when it goes, whichever way the run ends.
class Handle {
 public:
  explicit Handle(HANDLE handle) : handle_(handle) {}
  Handle(const Handle&) = delete;
  Handle& operator=(const Handle&) = delete;
  ~Handle() {
    // Win32 calls report failure with either of these two values, depending on the call, and
    // neither may be closed.
    if (handle_ != INVALID_HANDLE_VALUE && handle_ != nullptr) CloseHandle(handle_);
  }
  HANDLE get() const { return handle_; }

 private:
  HANDLE handle_;
};

// Files, not pipes, so that the child can write any amount to both streams.
HANDLE OpenInheritableForWriting(const std::string& path) {
  // The TRUE marks the handle as inheritable; without it the child could not write through it.
  SECURITY_ATTRIBUTES inherited{sizeof inherited, nullptr, TRUE};
  const HANDLE handle = CreateFileW(WidePath(path).c_str(), GENERIC_WRITE, FILE_SHARE_READ,
                                    &inherited, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE) throw std::runtime_error("cannot open " + path);
  return handle;
}

}  // namespace

ProgramResult RunQuenmarchCli(const std::vector<std::string>& args, const RunOptions& options) {
  // Refused before anything is created, so a test that needs one of these fails loudly rather than
  // running under other conditions.
  if (!options.stdoutPath.empty() || options.asNobody || options.stdoutToClosedPipe) {
    throw std::logic_error("stdoutPath, asNobody and stdoutToClosedPipe are POSIX cases");
  }
  const TempFolder capture;
  const std::string outPath = capture.File("out");
  const std::string errPath = capture.File("err");
  // Declared outside the block so that it outlives the handles, which must be closed before the
  // files are read and the folder is removed.
  ProgramResult result;
  {
    const Handle out(OpenInheritableForWriting(outPath));
    const Handle err(OpenInheritableForWriting(errPath));
    std::vector<std::string> items{QUENMARCH_CLI_PATH};
    items.insert(items.end(), args.begin(), args.end());
    // CreateProcessW may write to its command line, so this has to be a modifiable buffer.
    std::wstring commandLine = CommandLineOf(items);
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    // Without this flag the three standard handles set below are ignored.
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    startup.hStdOutput = out.get();
    startup.hStdError = err.get();
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(WidePath(QUENMARCH_CLI_PATH).c_str(), commandLine.data(), nullptr, nullptr,
                        TRUE, 0, nullptr, nullptr, &startup, &process)) {
      throw std::runtime_error("CreateProcessW failed");
    }
    const Handle thread(process.hThread);
    const Handle child(process.hProcess);
    WaitForSingleObject(child.get(), INFINITE);
    DWORD code = 0;
    // If the code cannot be read, exitCode keeps its initial -1. A code above the int range, such
    // as 0xC0000005, comes out negative.
    if (GetExitCodeProcess(child.get(), &code)) result.exitCode = static_cast<int>(code);
  }
  result.out = ReadBytes(outPath);
  result.err = ReadBytes(errPath);
  return result;
}

}  // namespace quenmarch::test
