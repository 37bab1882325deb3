// Windows: on a console the command line's output and messages appear as the
// letters they are, in any script; the console would show UTF-8 bytes in its
// OEM code page. (Pipes and files get the bytes as they are: the other tests.)

#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "prefs/win32_text.h"
#include "tests/support/command_line_win32.h"
#include "tests/support/temp_folder.h"

namespace quenmarch::test {
namespace {

// A console of the test's own, which the program it starts writes to.
class OwnConsole {
 public:
  OwnConsole() {
    FreeConsole();
    // Wide enough that no line of the test wraps.
    ready_ = AllocConsole() != FALSE &&
             SetConsoleScreenBufferSize(GetStdHandle(STD_OUTPUT_HANDLE), {400, 100}) != FALSE;
  }
  OwnConsole(const OwnConsole&) = delete;
  OwnConsole& operator=(const OwnConsole&) = delete;
  ~OwnConsole() { FreeConsole(); }

  bool ready() const { return ready_; }

  // The screen's lines, each without the spaces that fill it.
  static std::vector<std::string> Lines() {
    const HANDLE screen =
        CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                    nullptr, OPEN_EXISTING, 0, nullptr);
    std::vector<std::string> lines;
    CONSOLE_SCREEN_BUFFER_INFO info{};
    if (screen == INVALID_HANDLE_VALUE) return lines;
    if (GetConsoleScreenBufferInfo(screen, &info)) {
      std::wstring row(static_cast<std::size_t>(info.dwSize.X), L' ');
      for (SHORT y = 0; y <= info.dwCursorPosition.Y; ++y) {
        DWORD read = 0;
        ReadConsoleOutputCharacterW(screen, row.data(), static_cast<DWORD>(row.size()), {0, y},
                                    &read);
        std::wstring line = row.substr(0, read);
        line.erase(line.find_last_not_of(L' ') + 1);
        lines.push_back(Utf8Path(line));
      }
    }
    CloseHandle(screen);
    return lines;
  }

 private:
  bool ready_ = false;
};

// Runs quenmarch-cli on the console and waits for it; its exit status.
int RunOnConsole(const std::vector<std::string>& args) {
  std::vector<std::string> items{QUENMARCH_CLI_PATH};
  items.insert(items.end(), args.begin(), args.end());
  std::wstring commandLine = CommandLineOf(items);
  SECURITY_ATTRIBUTES inherited{sizeof inherited, nullptr, TRUE};
  const HANDLE screen =
      CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                  &inherited, OPEN_EXISTING, 0, nullptr);
  if (screen == INVALID_HANDLE_VALUE) return -1;
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdOutput = screen;
  startup.hStdError = screen;
  PROCESS_INFORMATION process{};
  int status = -1;
  if (CreateProcessW(WidePath(QUENMARCH_CLI_PATH).c_str(), commandLine.data(), nullptr, nullptr,
                     TRUE, 0, nullptr, nullptr, &startup, &process)) {
    WaitForSingleObject(process.hProcess, INFINITE);
    DWORD code = 0;
    if (GetExitCodeProcess(process.hProcess, &code)) status = static_cast<int>(code);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
  }
  CloseHandle(screen);
  return status;
}

TEST(CliConsole, OutputAndMessagesShowTheirLetters) {
  const TempFolder folder;
  const std::string prefs = folder.File("prefs.js");
  WriteBytes(prefs,
             "user_pref(\"mail.account.account1.server\", \"server1\");\r\n"
             "user_pref(\"mail.server.server1.name\", \"\xD0\x9F\xD0\xBE\xD1\x87\xD1\x82\xD0\xB0 "
             "J\xC3\xBCrgen\");\r\n"
             "user_pref(\"mail.server.server1.hostname\", \"mail.example\");\r\n"
             "user_pref(\"mail.accountmanager.accounts\", \"account1\");\r\n");
  const std::string missing = folder.File("\xD0\x98\xD0\xB2\xD0\xB0\xD0\xBD\\prefs.js");

  const OwnConsole console;
  ASSERT_TRUE(console.ready()) << "no console: " << GetLastError();
  EXPECT_EQ(RunOnConsole({"list", prefs}), 0);
  EXPECT_EQ(RunOnConsole({"list", missing}), 1);
  const std::vector<std::string> lines = OwnConsole::Lines();
  ASSERT_GE(lines.size(), 2U);
  // The list's line: its tabs are the console's to show.
  EXPECT_NE(lines[0].find("\xD0\x9F\xD0\xBE\xD1\x87\xD1\x82\xD0\xB0 J\xC3\xBCrgen"),
            std::string::npos)
      << lines[0];
  EXPECT_EQ(lines[1].rfind("quenmarch-cli: Cannot open file \"" + missing + "\".", 0), 0U)
      << lines[1];
}

}  // namespace
}  // namespace quenmarch::test
