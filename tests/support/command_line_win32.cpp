/*
 * Joins arguments into one command line, quoting those that are empty or hold whitespace or a
 * quote.
 */
#include "tests/support/command_line_win32.h"

#include "prefs/win32_text.h"

namespace quenmarch::test {

std::wstring CommandLineOf(const std::vector<std::string>& args) {
  std::wstring line;
  for (const std::string& arg : args) {
    if (!line.empty()) line += L' ';
    const std::wstring wide = WidePath(arg);
    if (!wide.empty() && wide.find_first_of(L" \t\n\v\"") == std::wstring::npos) {
      line += wide;
      continue;
    }
    // Backslashes count only before a quote: double them there, escape the quote.
    line += L'"';
    std::size_t backslashes = 0;
    for (const wchar_t ch : wide) {
      if (ch == L'\\') {
        ++backslashes;
        continue;
      }
      // For a\"b one backslash is pending at the quote, so 1 * 2 + 1 = 3 go before it.
      line.append(ch == L'"' ? backslashes * 2 + 1 : backslashes, L'\\');
      backslashes = 0;
      line += ch;
    }
    // Doubled so that a trailing backslash cannot escape the closing quote.
    line.append(backslashes * 2, L'\\');
    line += L'"';
  }
  return line;
}

}  // namespace quenmarch::test
