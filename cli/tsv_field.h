#pragma once

#include <string>
#include <string_view>

namespace quenmarch {

// The escapes of a field of the TAB-separated output, so that a TAB, CR or LF
// in a value (Thunderbird writes a TAB in a server name as it is) cannot split
// a row: each of those and the backslash as \t, \r, \n, \\.
inline constexpr std::string_view kTsvEscapesText =
    "In TAB-separated output a TAB, CR, LF or backslash inside a field is written as \\t, \\r, "
    "\\n or \\\\.";

// Appends a field, escaped.
void AppendTsvField(std::string_view field, std::string& out);
std::string TsvField(std::string_view field);

}  // namespace quenmarch
