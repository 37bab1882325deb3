#pragma once

// The plural rule of a catalog: the C-like expression of its Plural-Forms
// header ("nplurals=3; plural=(n%10==1 && n%100!=11 ? 0 : ...);"), which picks
// the form a number takes in that language.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace quenmarch {

class PluralRule {
 public:
  // English: one form for 1, the other for every other number.
  PluralRule() = default;
  // The rule of a Plural-Forms header value; nothing when it is not one.
  static std::optional<PluralRule> Parse(std::string_view header);

  int Count() const { return count_; }
  // The form for n, 0 to Count() - 1.
  int FormOf(std::uint64_t n) const;

 private:
  int count_ = 2;
  std::string expression_ = "n != 1";
};

}  // namespace quenmarch
