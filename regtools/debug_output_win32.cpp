/*
 * Sends a line to the Windows debug output, copied first because a string_view need not end in
 * NUL.
 */
#include <string>

#include "regtools/debug_output.h"

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

namespace quenmarch {

void WriteDebugOutput(std::string_view line) {
  const std::string text(line);
  OutputDebugStringA(text.c_str());
}

}  // namespace quenmarch
