/*
 * Switches the standard streams to binary and converts the process's wide command line to UTF-8,
 * using argv only when Windows fails to split that line.
 */
#include <fcntl.h>
#include <io.h>
#include <windows.h>
// After windows.h, which it needs.
#include <shellapi.h>

#include <cstdio>

#include "cli/program_start.h"
#include "prefs/win32_text.h"

namespace quenmarch {

void UseBinaryStandardStreams() {
  _setmode(_fileno(stdout), _O_BINARY);
  _setmode(_fileno(stderr), _O_BINARY);
}

std::vector<std::string> ProgramArguments(int argc, char* argv[]) {
  int count = 0;
  LPWSTR* wide = CommandLineToArgvW(GetCommandLineW(), &count);
  if (wide == nullptr) return {argv, argv + argc};
  std::vector<std::string> args;
  args.reserve(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) args.push_back(Utf8Path(wide[i]));
  // CommandLineToArgvW returns one block for pointers and strings together, so a single call frees
  // it, after the last conversion.
  LocalFree(wide);
  return args;
}

}  // namespace quenmarch
