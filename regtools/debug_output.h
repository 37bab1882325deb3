#pragma once

#include <string_view>

namespace quenmarch {

// One line to the system debug output: OutputDebugStringA on Windows,
// standard error elsewhere.
void WriteDebugOutput(std::string_view line);

}  // namespace quenmarch
