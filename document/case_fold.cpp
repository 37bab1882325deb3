/*
 * Turns UTF-8 into folded code points, one for each decoded sequence or invalid byte, by way of
 * Decode and then Fold. Prefixes are compared on the folded results, so the two texts may differ
 * in byte length.
 */
#include "document/case_fold.h"

#include <algorithm>
#include <utility>

namespace quenmarch {
namespace {

using FoldPair = std::pair<char32_t, char32_t>;
// Must stay sorted by the first code point, as Fold searches it by halves.
constexpr FoldPair kFolds[] = {
#include "document/case_folding_table.inc"
};

constexpr char32_t kReplacement = 0xFFFD;

char32_t Fold(char32_t code) {
  const auto* found =
      std::lower_bound(std::begin(kFolds), std::end(kFolds), code,
                       [](const FoldPair& pair, char32_t wanted) { return pair.first < wanted; });
  return found != std::end(kFolds) && found->first == code ? found->second : code;
}

// The code point that starts at `at`, and how many bytes it takes; a byte that
// starts no valid sequence (a stray continuation, an overlong form, a surrogate,
// a cut-off end) is one U+FFFD.
std::pair<char32_t, std::size_t> Decode(std::string_view text, std::size_t at) {
  const auto lead = static_cast<unsigned char>(text[at]);
  if (lead < 0x80) return {lead, 1};
  std::size_t length = 0;
  char32_t code = 0;
  char32_t least = 0;
  if ((lead & 0xE0U) == 0xC0U) {
    length = 2;
    code = lead & 0x1FU;
    least = 0x80;
  } else if ((lead & 0xF0U) == 0xE0U) {
    length = 3;
    code = lead & 0x0FU;
    least = 0x800;
  } else if ((lead & 0xF8U) == 0xF0U) {
    length = 4;
    code = lead & 0x07U;
    least = 0x10000;
  } else {
    return {kReplacement, 1};
  }
  // Checked before the loop, which would otherwise read past the end.
  if (at + length > text.size()) return {kReplacement, 1};
  for (std::size_t i = 1; i < length; ++i) {
    const auto next = static_cast<unsigned char>(text[at + i]);
    // Only the lead byte is used up, so the byte that broke the sequence is decoded afresh: C3 41
    // gives U+FFFD, then "A".
    if ((next & 0xC0U) != 0x80U) return {kReplacement, 1};
    code = (code << 6U) | (next & 0x3FU);
  }
  // C0 80 decodes to 0, below the 0x80 that two bytes must reach, and is refused as overlong.
  if (code < least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
    return {kReplacement, 1};
  }
  return {code, length};
}

}  // namespace

std::u32string FoldCase(std::string_view utf8) {
  std::u32string folded;
  // Enough for any text, since each code point takes at least one byte.
  folded.reserve(utf8.size());
  for (std::size_t at = 0; at < utf8.size();) {
    const auto [code, length] = Decode(utf8, at);
    folded.push_back(Fold(code));
    at += length;
  }
  return folded;
}

bool StartsWithFolded(std::string_view text, std::string_view prefix) {
  return FoldCase(text).starts_with(FoldCase(prefix));
}

}  // namespace quenmarch
