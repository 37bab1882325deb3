#include "cli/tsv_field.h"

namespace quenmarch {
namespace {

// What follows the backslash for a byte that is escaped, else 0. A plain test
// per byte: find_first_of would search the set of four once per byte of a list
// of megabytes.
char EscapeLetter(char c) {
  switch (c) {
    case '\t':
      return 't';
    case '\r':
      return 'r';
    case '\n':
      return 'n';
    case '\\':
      return '\\';
    default:
      return 0;
  }
}

}  // namespace

void AppendTsvField(std::string_view field, std::string& out) {
  std::size_t from = 0;
  for (std::size_t at = 0; at < field.size(); ++at) {
    const char letter = EscapeLetter(field[at]);
    if (letter == 0) continue;
    out.append(field.substr(from, at - from));
    out += '\\';
    out += letter;
    from = at + 1;
  }
  out.append(field.substr(from));
}

std::string TsvField(std::string_view field) {
  std::string out;
  AppendTsvField(field, out);
  return out;
}

}  // namespace quenmarch
