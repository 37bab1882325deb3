#include "prefs/pref_syntax.h"

#include <charconv>
#include <cstdint>

namespace quenmarch {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

struct Token {
  enum class Type {
    kEnd,
    kError,  // a malformed token: a string with a bad escape, an unknown word or byte
    kString,
    kInteger,
    kWord,  // user_pref, pref, sticky_pref, true, false, locked, sticky
    kOpen,
    kClose,
    kComma,
    kSemicolon,
  };
  Type type = Type::kEnd;
  std::string text;      // a string decoded, a word or an integer as written
  std::string_view raw;  // a string as written between its quotes
};

bool IsBlank(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsWordByte(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || IsDigit(c) || c == '_';
}
int HexDigit(char c) {
  if (IsDigit(c)) return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

void AppendUtf8(char32_t code, std::string& out) {
  if (code < 0x80) {
    out += static_cast<char>(code);
  } else if (code < 0x800) {
    out += static_cast<char>(0xC0 | (code >> 6));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    out += static_cast<char>(0xE0 | (code >> 12));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (code >> 18));
    out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  }
}

// Reads the escape after a backslash at `at` (which points past the backslash)
// and appends what it stands for; false when it is malformed. `at` ends after
// what was read; a byte that cannot belong to the escape is not read.
bool ReadEscape(std::string_view text, std::size_t& at, std::string& out) {
  const auto hexValue = [&](std::size_t digits) -> std::optional<char32_t> {
    char32_t value = 0;
    for (std::size_t i = 0; i < digits; ++i) {
      const int digit = at < text.size() ? HexDigit(text[at]) : -1;
      if (digit < 0) return std::nullopt;
      value = value * 16 + static_cast<char32_t>(digit);
      ++at;
    }
    return value;
  };
  if (at >= text.size()) return false;
  const char c = text[at++];
  switch (c) {
    case '"':
    case '\'':
    case '\\':
      out += c;
      return true;
    case 'n':
      out += '\n';
      return true;
    case 'r':
      out += '\r';
      return true;
    case 'x': {
      // A byte, not a character: Thunderbird shows \xe9 as U+FFFD (measured).
      const auto value = hexValue(2);
      if (!value || *value == 0) return false;
      out += static_cast<char>(*value);
      return true;
    }
    case 'u': {
      const auto value = hexValue(4);
      if (!value || *value == 0 || (*value >= 0xDC00 && *value <= 0xDFFF)) return false;
      if (*value < 0xD800 || *value > 0xDBFF) {
        AppendUtf8(*value, out);
        return true;
      }
      // A high surrogate counts only with the low one that follows it.
      if (text.substr(at, 2) != "\\u") return false;
      at += 2;
      const auto low = hexValue(4);
      if (!low || *low < 0xDC00 || *low > 0xDFFF) return false;
      AppendUtf8(0x10000 + ((*value - 0xD800) << 10) + (*low - 0xDC00), out);
      return true;
    }
    default:
      return false;
  }
}

class Lexer {
 public:
  explicit Lexer(std::string_view text) : text_(text) {
    if (text_.substr(0, kByteOrderMark.size()) == kByteOrderMark) at_ = kByteOrderMark.size();
  }

  Token Next() {
    if (!SkipBlanksAndComments()) return {};
    const char c = text_[at_];
    switch (c) {
      case '(':
        ++at_;
        return {Token::Type::kOpen, {}, {}};
      case ')':
        ++at_;
        return {Token::Type::kClose, {}, {}};
      case ',':
        ++at_;
        return {Token::Type::kComma, {}, {}};
      case ';':
        ++at_;
        return {Token::Type::kSemicolon, {}, {}};
      case '"':
      case '\'':
        return ReadString(c);
      default:
        break;
    }
    if (IsDigit(c) || c == '-' || c == '+') return ReadInteger();
    if (IsWordByte(c)) {
      const std::size_t start = at_;
      while (at_ < text_.size() && IsWordByte(text_[at_])) ++at_;
      return {Token::Type::kWord, std::string(text_.substr(start, at_ - start)), {}};
    }
    ++at_;
    return {Token::Type::kError, {}, {}};
  }

 private:
  // False at the end of the text: its last byte, a NUL, or a comment left open.
  bool SkipBlanksAndComments() {
    while (at_ < text_.size()) {
      const char c = text_[at_];
      if (IsBlank(c)) {
        ++at_;
      } else if (c == '#' || text_.substr(at_, 2) == "//") {
        // A NUL ends a line comment just as a line break does.
        while (at_ < text_.size() && text_[at_] != '\n' && text_[at_] != '\0') ++at_;
        if (at_ < text_.size()) ++at_;
      } else if (text_.substr(at_, 2) == "/*") {
        const std::size_t end = text_.find("*/", at_ + 2);
        if (end == std::string_view::npos) return Stop();
        if (text_.substr(at_, end - at_).find('\0') != std::string_view::npos) return Stop();
        at_ = end + 2;
      } else if (c == '\0') {
        return Stop();
      } else {
        return true;
      }
    }
    return false;
  }

  bool Stop() {
    at_ = text_.size();
    return false;
  }

  // A string with a bad escape still runs to its closing quote, as one token.
  Token ReadString(char quote) {
    ++at_;
    const std::size_t start = at_;
    Token token{Token::Type::kString, {}, {}};
    while (at_ < text_.size()) {
      const char c = text_[at_];
      if (c == quote) {
        token.raw = text_.substr(start, at_ - start);
        ++at_;
        return token;
      }
      if (c == '\0') break;
      ++at_;
      if (c != '\\') {
        token.text += c;
      } else if (!ReadEscape(text_, at_, token.text)) {
        token.type = Token::Type::kError;
      }
    }
    Stop();  // unterminated
    return {Token::Type::kError, {}, {}};
  }

  Token ReadInteger() {
    const std::size_t start = at_;
    if (text_[at_] == '-' || text_[at_] == '+') ++at_;
    const std::size_t digits = at_;
    while (at_ < text_.size() && IsDigit(text_[at_])) ++at_;
    if (at_ == digits) return {Token::Type::kError, {}, {}};
    const std::string_view written = text_.substr(start, at_ - start);
    // from_chars takes a "-" but no "+".
    const std::string_view number = written[0] == '+' ? written.substr(1) : written;
    std::int32_t value = 0;
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
    if (error != std::errc() || end != number.data() + number.size()) {
      return {Token::Type::kError, {}, {}};
    }
    return {Token::Type::kInteger, std::string(written), {}};
  }

  std::string_view text_;
  std::size_t at_ = 0;
};

class Reader {
 public:
  explicit Reader(std::string_view text) : lexer_(text) {}

  // The line's one user_pref call of two strings, as written between their
  // quotes; none for anything else.
  std::optional<PrefEntryView> ReadRawEntry() {
    token_ = lexer_.Next();
    if (!IsWord("user_pref")) return std::nullopt;
    Advance();
    if (!Take(Token::Type::kOpen) || token_.type != Token::Type::kString) return std::nullopt;
    PrefEntryView entry;
    entry.key = token_.raw;
    Advance();
    if (!Take(Token::Type::kComma) || token_.type != Token::Type::kString) return std::nullopt;
    entry.value = token_.raw;
    Advance();
    if (!Take(Token::Type::kClose) || !Take(Token::Type::kSemicolon)) return std::nullopt;
    if (token_.type != Token::Type::kEnd) return std::nullopt;
    return entry;
  }

  std::vector<PrefCall> ReadAll() {
    std::vector<PrefCall> calls;
    token_ = lexer_.Next();
    while (token_.type != Token::Type::kEnd) {
      std::optional<PrefCall> call = ReadCall();
      if (call) {
        calls.push_back(std::move(*call));
      } else {
        SkipToNextCall();
      }
    }
    return calls;
  }

 private:
  // Reads one call from the current token; on success the token after its ";"
  // is current, else the token that broke it.
  std::optional<PrefCall> ReadCall() {
    PrefCall call;
    if (!IsWord("user_pref") && !IsWord("pref") && !IsWord("sticky_pref")) return std::nullopt;
    call.kind = IsWord("user_pref") ? PrefCall::Kind::kUserPref
                : IsWord("pref")    ? PrefCall::Kind::kPref
                                    : PrefCall::Kind::kStickyPref;
    Advance();
    if (!Take(Token::Type::kOpen)) return std::nullopt;
    if (token_.type != Token::Type::kString) return std::nullopt;
    call.name = std::move(token_.text);
    Advance();
    if (!Take(Token::Type::kComma)) return std::nullopt;
    if (token_.type == Token::Type::kString) {
      call.valueKind = PrefCall::ValueKind::kString;
    } else if (token_.type == Token::Type::kInteger) {
      call.valueKind = PrefCall::ValueKind::kInteger;
    } else if (IsWord("true") || IsWord("false")) {
      call.valueKind = PrefCall::ValueKind::kBoolean;
    } else {
      return std::nullopt;
    }
    call.value = std::move(token_.text);
    Advance();
    // Only a default may carry attributes.
    while (call.kind == PrefCall::Kind::kPref && token_.type == Token::Type::kComma) {
      Advance();
      if (!IsWord("locked") && !IsWord("sticky")) return std::nullopt;
      Advance();
    }
    if (!Take(Token::Type::kClose) || token_.type != Token::Type::kSemicolon) return std::nullopt;
    Advance();
    return call;
  }

  // Thunderbird's recovery: tokens up to and with the next ";" are dropped.
  void SkipToNextCall() {
    while (token_.type != Token::Type::kEnd && token_.type != Token::Type::kSemicolon) Advance();
    if (token_.type == Token::Type::kSemicolon) Advance();
  }

  bool IsWord(std::string_view word) const {
    return token_.type == Token::Type::kWord && token_.text == word;
  }
  void Advance() { token_ = lexer_.Next(); }
  bool Take(Token::Type type) {
    if (token_.type != type) return false;
    Advance();
    return true;
  }

  Lexer lexer_;
  Token token_;
};

}  // namespace

std::vector<PrefCall> ReadPrefCalls(std::string_view text) { return Reader(text).ReadAll(); }

std::optional<PrefEntryView> ReadEscapedPrefLine(std::string_view line) {
  constexpr std::string_view kWord = "user_pref";
  if (line.substr(0, kWord.size()) != kWord || line.find('\\') == std::string_view::npos) {
    return std::nullopt;
  }
  const auto entry = Reader(line).ReadRawEntry();
  // A key with escapes would need storage of its own; Thunderbird writes none.
  if (!entry || entry->key.find('\\') != std::string_view::npos) return std::nullopt;
  return entry;
}

std::optional<std::string> UserValueOf(const std::vector<PrefCall>& calls, std::string_view name) {
  for (auto call = calls.rbegin(); call != calls.rend(); ++call) {
    if (call->kind == PrefCall::Kind::kUserPref &&
        call->valueKind == PrefCall::ValueKind::kString && call->name == name) {
      return call->value;
    }
  }
  return std::nullopt;
}

std::string DecodePrefString(std::string_view quoted) {
  if (quoted.find('\\') == std::string_view::npos) return std::string(quoted);
  std::string out;
  out.reserve(quoted.size());
  for (std::size_t at = 0; at < quoted.size();) {
    const char c = quoted[at++];
    if (c != '\\') {
      out += c;
      continue;
    }
    std::string decoded;
    const std::size_t escape = at;
    if (ReadEscape(quoted, at, decoded)) {
      out += decoded;
    } else {
      out += '\\';
      at = escape;
    }
  }
  return out;
}

}  // namespace quenmarch
