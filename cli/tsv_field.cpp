#include "cli/tsv_field.h"

namespace quenmarch {

void AppendTsvField(std::string_view field, std::string& out) {
  for (std::size_t from = 0;;) {
    const std::size_t special = field.find_first_of("\t\r\n\\", from);
    out.append(field.substr(from, special - from));
    if (special == std::string_view::npos) return;
    out += '\\';
    switch (field[special]) {
      case '\t':
        out += 't';
        break;
      case '\r':
        out += 'r';
        break;
      case '\n':
        out += 'n';
        break;
      default:
        out += '\\';
        break;
    }
    from = special + 1;
  }
}

std::string TsvField(std::string_view field) {
  std::string out;
  AppendTsvField(field, out);
  return out;
}

}  // namespace quenmarch
