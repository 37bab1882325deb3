#include <cstdio>
#include <string>

#include "regtools/debug_output.h"

namespace quenmarch {

void WriteDebugOutput(std::string_view line) {
  // One write per line, so lines from two threads never interleave.
  std::string text(line);
  text += '\n';
  std::fwrite(text.data(), 1, text.size(), stderr);
  std::fflush(stderr);
}

}  // namespace quenmarch
