/*
 * Starts a program as its debugger and handles its debug events until it exits, gathering its
 * debug strings and exit code. The program stands still from each event until ContinueDebugEvent,
 * which is when its strings are read. When the start fails or the events stop coming, exitCode
 * stays -1 and the strings gathered so far are returned.
 */
#include "tests/support/debug_strings_win32.h"

#include <windows.h>

#include "prefs/win32_text.h"
#include "tests/support/command_line_win32.h"

namespace quenmarch::test {
namespace {

// The string's address is valid only in the other process, hence the copy. The reported length may
// count the closing NUL, which is dropped.
std::string ReadDebugString(HANDLE process, const OUTPUT_DEBUG_STRING_INFO& info) {
  std::string text(info.nDebugStringLength, '\0');
  SIZE_T read = 0;
  if (!ReadProcessMemory(process, info.lpDebugStringData, text.data(), text.size(), &read)) {
    return "(unreadable)";
  }
  text.resize(read);
  if (!text.empty() && text.back() == '\0') text.pop_back();
  return text;
}

}  // namespace

DebuggedRun RunUnderDebugger(const std::string& program, const std::vector<std::string>& args) {
  DebuggedRun run;
  std::vector<std::string> items{program};
  items.insert(items.end(), args.begin(), args.end());
  std::wstring commandLine = CommandLineOf(items);
  const std::wstring wideProgram = WidePath(program);
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  if (!CreateProcessW(wideProgram.c_str(), commandLine.data(), nullptr, nullptr, FALSE,
                      DEBUG_ONLY_THIS_PROCESS, nullptr, nullptr, &startup, &process)) {
    return run;
  }
  bool ended = false;
  while (!ended) {
    DEBUG_EVENT event{};
    // The 30 seconds limit the wait for each event, not the whole run.
    if (!WaitForDebugEvent(&event, 30000)) break;
    DWORD continuation = DBG_CONTINUE;
    switch (event.dwDebugEventCode) {
      case OUTPUT_DEBUG_STRING_EVENT:
        run.debugStrings.push_back(ReadDebugString(process.hProcess, event.u.DebugString));
        break;
      case EXCEPTION_DEBUG_EVENT:
        // The loader's breakpoint is ours to pass; any other exception is the program's.
        if (event.u.Exception.ExceptionRecord.ExceptionCode != EXCEPTION_BREAKPOINT) {
          continuation = DBG_EXCEPTION_NOT_HANDLED;
        }
        break;
      case CREATE_PROCESS_DEBUG_EVENT:
        // The debugger owns the file handle that comes with this event and with each DLL load, and
        // must close it.
        if (event.u.CreateProcessInfo.hFile != nullptr)
          CloseHandle(event.u.CreateProcessInfo.hFile);
        break;
      case LOAD_DLL_DEBUG_EVENT:
        if (event.u.LoadDll.hFile != nullptr) CloseHandle(event.u.LoadDll.hFile);
        break;
      case EXIT_PROCESS_DEBUG_EVENT:
        run.exitCode = static_cast<int>(event.u.ExitProcess.dwExitCode);
        ended = true;
        break;
      default:
        break;
    }
    // The exit event is continued too, as the process cannot finish ending before that.
    ContinueDebugEvent(event.dwProcessId, event.dwThreadId, continuation);
  }
  if (!ended) TerminateProcess(process.hProcess, 1);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  return run;
}

}  // namespace quenmarch::test
