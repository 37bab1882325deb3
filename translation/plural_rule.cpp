/*
 * Reads a Plural-Forms header and works out which form a number takes. PluralRule::Parse cuts out
 * the two fields, evaluates the count and keeps the expression as text, which FormOf evaluates
 * afresh for each number. An Evaluator serves one run over one text: its methods parse and compute
 * in the same pass, sharing a position that only moves forward and an ok flag that stays false
 * once cleared.
 */
#include "translation/plural_rule.h"

#include <cctype>
#include <cstdint>

namespace quenmarch {
namespace {

// Evaluates gettext's plural expression grammar by recursive descent: the
// conditional, ||, &&, == !=, < > <= >=, + -, * / %, !, parentheses, n and
// decimal numbers. A malformed text or a division by zero leaves ok false.
class Evaluator {
 public:
  Evaluator(std::string_view text, std::uint64_t n) : text_(text), n_(n) {}

  std::optional<std::uint64_t> Run() {
    const std::uint64_t value = Conditional();
    Skip();
    // Text left over is an error too: "n 1" stops after n, short of the end.
    if (!ok_ || pos_ != text_.size()) return std::nullopt;
    return value;
  }

 private:
  // Deep enough for every language's rule, shallow enough for any stack.
  static constexpr int kMaxDepth = 64;

  void Skip() {
    while (pos_ < text_.size() && std::isspace(static_cast<unsigned char>(text_[pos_]))) ++pos_;
  }
  bool Take(std::string_view token) {
    Skip();
    // pos_ never passes the end, so substr cannot throw; near the end it gives a shorter piece
    // that does not match.
    if (text_.substr(pos_, token.size()) != token) return false;
    pos_ += token.size();
    return true;
  }
  // A one-character operator that is not the start of a two-character one.
  bool TakeSingle(char c, char notFollowedBy) {
    Skip();
    if (pos_ >= text_.size() || text_[pos_] != c) return false;
    // Leaves "<=" whole when asked for '<', and "!=" for Equality() when Unary() asks for '!'.
    if (pos_ + 1 < text_.size() && text_[pos_ + 1] == notFollowedBy) return false;
    ++pos_;
    return true;
  }
  std::uint64_t Fail() {
    // The flag carries the failure; the 0 only gives the callers a value to go on with until Run()
    // drops it.
    ok_ = false;
    return 0;
  }

  std::uint64_t Conditional() {
    // Parentheses and both branches of ?: come back here, so this counter limits their nesting.
    // Failing exits may skip the decrement, as Run() then returns nothing anyway.
    if (++depth_ > kMaxDepth) return Fail();
    const std::uint64_t condition = Or();
    std::uint64_t value = condition;
    if (ok_ && Take("?")) {
      // Both branches are read, and so computed, to find where the expression ends; the condition
      // picks one afterwards. The recursion groups to the right: for "n==1 ? 0 : n==2 ? 1 : 2" and
      // n = 2, the inner conditional is the false branch and gives 1.
      const std::uint64_t whenTrue = Conditional();
      if (!Take(":")) return Fail();
      const std::uint64_t whenFalse = Conditional();
      value = condition != 0 ? whenTrue : whenFalse;
    }
    --depth_;
    return value;
  }
  std::uint64_t Or() {
    // In the loop And() stands left of the C++ ||, so it runs even when value is already true;
    // otherwise its text would stay unread.
    std::uint64_t value = And();
    while (ok_ && Take("||")) value = (And() != 0) || value != 0 ? 1 : 0;
    return value;
  }
  std::uint64_t And() {
    // Equality() comes first in the loop for the same reason: its text must be consumed even when
    // value is 0.
    std::uint64_t value = Equality();
    while (ok_ && Take("&&")) value = (Equality() != 0) && value != 0 ? 1 : 0;
    return value;
  }
  std::uint64_t Equality() {
    std::uint64_t value = Relation();
    while (ok_) {
      if (Take("==")) {
        value = value == Relation() ? 1 : 0;
      } else if (Take("!=")) {
        value = value != Relation() ? 1 : 0;
      } else {
        break;
      }
    }
    return value;
  }
  std::uint64_t Relation() {
    std::uint64_t value = Sum();
    while (ok_) {
      if (Take("<=")) {
        value = value <= Sum() ? 1 : 0;
      } else if (Take(">=")) {
        value = value >= Sum() ? 1 : 0;
      } else if (TakeSingle('<', '=')) {
        value = value < Sum() ? 1 : 0;
      } else if (TakeSingle('>', '=')) {
        value = value > Sum() ? 1 : 0;
      } else {
        break;
      }
    }
    return value;
  }
  std::uint64_t Sum() {
    std::uint64_t value = Product();
    while (ok_) {
      if (Take("+")) {
        value += Product();
      } else if (Take("-")) {
        // Unsigned, so it wraps: "n - 2" for n = 1 gives 2^64 - 1, which FormOf turns into form 0.
        value -= Product();
      } else {
        break;
      }
    }
    return value;
  }
  std::uint64_t Product() {
    std::uint64_t value = Unary();
    while (ok_) {
      if (Take("*")) {
        value *= Unary();
      } else if (Take("/") || Take("%")) {
        // Take() has just moved past the operator, so the character before pos_ tells which one it
        // was.
        const bool remainder = text_[pos_ - 1] == '%';
        const std::uint64_t divisor = Unary();
        if (divisor == 0) return Fail();
        value = remainder ? value % divisor : value / divisor;
      } else {
        break;
      }
    }
    return value;
  }
  std::uint64_t Unary() {
    // Binds tighter than the binary operators: "!n % 10" is (!n) % 10.
    if (TakeSingle('!', '=')) return Unary() == 0 ? 1 : 0;
    return Primary();
  }
  std::uint64_t Primary() {
    Skip();
    if (pos_ >= text_.size()) return Fail();
    if (text_[pos_] == 'n') {
      ++pos_;
      return n_;
    }
    if (Take("(")) {
      const std::uint64_t value = Conditional();
      if (!Take(")")) return Fail();
      return value;
    }
    if (!std::isdigit(static_cast<unsigned char>(text_[pos_]))) return Fail();
    std::uint64_t value = 0;
    while (pos_ < text_.size() && std::isdigit(static_cast<unsigned char>(text_[pos_]))) {
      // Tested before each further digit, so value * 10 + 9 still fits in 64 bits.
      if (value > UINT32_MAX) return Fail();
      value = value * 10 + static_cast<std::uint64_t>(text_[pos_++] - '0');
    }
    return value;
  }

  std::string_view text_;
  std::uint64_t n_;
  std::size_t pos_ = 0;
  int depth_ = 0;
  bool ok_ = true;
};

// The text after "name=" up to the next ";" (or the end), when present.
std::optional<std::string_view> Field(std::string_view header, std::string_view name) {
  std::size_t at = header.find(name);
  while (at != std::string_view::npos) {
    std::size_t pos = at + name.size();
    while (pos < header.size() && header[pos] == ' ') ++pos;
    // A search for "plural" first hits the inside of "nplurals"; an "s" follows there instead of
    // "=", so the search moves on to the real field.
    if (pos < header.size() && header[pos] == '=') {
      const std::size_t end = header.find(';', pos + 1);
      return header.substr(pos + 1, end == std::string_view::npos ? end : end - pos - 1);
    }
    at = header.find(name, at + 1);
  }
  return std::nullopt;
}

}  // namespace

std::optional<PluralRule> PluralRule::Parse(std::string_view header) {
  const auto count = Field(header, "nplurals");
  const auto expression = Field(header, "plural");
  if (!count || !expression) return std::nullopt;
  const auto value = Evaluator(*count, 0).Run();
  // The upper limit also keeps the cast to int below in range.
  if (!value || *value < 1 || *value > 8) return std::nullopt;
  PluralRule rule;
  rule.count_ = static_cast<int>(*value);
  // Copied, since header may be a view of file bytes that are freed after parsing.
  rule.expression_ = std::string(*expression);
  // A rule that cannot be read as a whole is no rule: try it on one number.
  if (!Evaluator(rule.expression_, 1).Run()) return std::nullopt;
  return rule;
}

int PluralRule::FormOf(std::uint64_t n) const {
  // Can still fail for some n after Parse accepted the rule: "4/n" works for 1 but divides by zero
  // for 0, which gives form 0.
  const auto value = Evaluator(expression_, n).Run();
  // As gettext does: a form the catalog does not have is its first.
  if (!value || *value >= static_cast<std::uint64_t>(count_)) return 0;
  return static_cast<int>(*value);
}

}  // namespace quenmarch
