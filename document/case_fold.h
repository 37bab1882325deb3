#pragma once

#include <string>
#include <string_view>

namespace quenmarch {

// Unicode's simple case folding of a UTF-8 text, as code points: what
// type-ahead compares, so that "É" finds "écrin" and "Ω" finds "ω" in both
// windows alike. A byte that is no part of valid UTF-8 stands for U+FFFD.
std::u32string FoldCase(std::string_view utf8);

// True when `text` begins with `prefix`, both folded.
bool StartsWithFolded(std::string_view text, std::string_view prefix);

}  // namespace quenmarch
