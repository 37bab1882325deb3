/*
 * Keeps a file open in a helper program, with pipes as the helper's standard input and output. The
 * constructor blocks until the helper reports one status byte, so ready_ is settled when it
 * returns. The destructor closes the input pipe, which ends the helper's wait, and then waits for
 * the process, so the file is free again once the object is gone.
 */
#include "tests/support/other_program_win32.h"

#include <windows.h>

#include <vector>

#include "prefs/win32_text.h"
#include "tests/support/command_line_win32.h"

namespace quenmarch::test {

OtherProgramHoldingFile::OtherProgramHoldingFile(const std::string& path,
                                                 const std::string& sharing) {
  SECURITY_ATTRIBUTES inherited{sizeof inherited, nullptr, TRUE};
  HANDLE inputRead = nullptr;
  HANDLE inputWrite = nullptr;
  HANDLE outputRead = nullptr;
  HANDLE outputWrite = nullptr;
  if (!CreatePipe(&inputRead, &inputWrite, &inherited, 0)) return;
  if (!CreatePipe(&outputRead, &outputWrite, &inherited, 0)) {
    CloseHandle(inputRead);
    CloseHandle(inputWrite);
    return;
  }
  // The child gets only its own ends.
  SetHandleInformation(inputWrite, HANDLE_FLAG_INHERIT, 0);
  SetHandleInformation(outputRead, HANDLE_FLAG_INHERIT, 0);
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = inputRead;
  startup.hStdOutput = outputWrite;
  startup.hStdError = GetStdHandle(STD_ERROR_HANDLE);
  // An empty sharing is passed as "-", which sets no sharing flag in the helper.
  std::wstring commandLine =
      CommandLineOf({QUENMARCH_FILE_HOLDER, path, sharing.empty() ? "-" : sharing});
  PROCESS_INFORMATION process{};
  const BOOL started =
      CreateProcessW(WidePath(QUENMARCH_FILE_HOLDER).c_str(), commandLine.data(), nullptr, nullptr,
                     TRUE, 0, nullptr, nullptr, &startup, &process);
  // With outputWrite still open here, the ReadFile below would hang if the helper ended without
  // writing its byte.
  CloseHandle(inputRead);
  CloseHandle(outputWrite);
  release_ = inputWrite;
  if (started) {
    CloseHandle(process.hThread);
    process_ = process.hProcess;
    char status = 'n';
    DWORD count = 0;
    ready_ = ReadFile(outputRead, &status, 1, &count, nullptr) && count == 1 && status == 'y';
  }
  CloseHandle(outputRead);
}

OtherProgramHoldingFile::~OtherProgramHoldingFile() {
  if (release_ != nullptr) CloseHandle(static_cast<HANDLE>(release_));
  if (process_ != nullptr) {
    WaitForSingleObject(static_cast<HANDLE>(process_), INFINITE);
    CloseHandle(static_cast<HANDLE>(process_));
  }
}

}  // namespace quenmarch::test
