#pragma once

// Thunderbird's own pref syntax, as it reads user.js: calls of user_pref, pref
// and sticky_pref, over any whitespace, line breaks and comments. prefs.js is not
// read this way: its line rules keep every byte of the file.
//
// The rules, measured with Thunderbird 153.9 headless (what it loaded from a
// user.js over a saved prefs.js):
// - a call is `user_pref|pref|sticky_pref ( STRING , VALUE ) ;` with any blank
//   (space, TAB, LF, CR, VT, FF) or comment (`//` or `#` to the line end,
//   `/* */`) between tokens; pref() may add `, locked` or `, sticky`;
// - strings in double or single quotes, raw line breaks allowed, escapes
//   \" \' \\ \n \r \xHH (one byte) \uHHHH (a character in UTF-8; a surrogate
//   pair as two \u); any other escape, a backslash before a line break, or an
//   escape giving NUL spoils the call;
// - VALUE is a string, an integer that fits 32 bits, true or false;
// - one UTF-8 byte-order mark at the very start is skipped;
// - a malformed call is skipped token by token up to the next `;` (a string is
//   one token, so a `;` inside it does not count), and reading goes on; the
//   calls before stay;
// - a NUL byte ends the text, except in a `//` or `#` comment, which it ends;
//   an unterminated string or `/* */` comment also ends it;
// - a later call for the same name wins; only user_pref sets the value that
//   prefs.js would hold (pref and sticky_pref set defaults, which a saved
//   value outranks), and only when its kind matches the pref's (a number for a
//   text pref is ignored).

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "prefs/pref_line.h"

namespace quenmarch {

struct PrefCall {
  enum class Kind { kUserPref, kPref, kStickyPref };
  enum class ValueKind { kString, kInteger, kBoolean };

  Kind kind = Kind::kUserPref;
  std::string name;  // escapes decoded: UTF-8 as Thunderbird holds it
  ValueKind valueKind = ValueKind::kString;
  std::string value;  // a string decoded; an integer or a boolean as written

  bool operator==(const PrefCall&) const = default;
};

// Every call of the text that Thunderbird applies, in text order. Never fails.
std::vector<PrefCall> ReadPrefCalls(std::string_view text);

// The text value the last user_pref call of `calls` gives `name`, if any.
std::optional<std::string> UserValueOf(const std::vector<PrefCall>& calls, std::string_view name);

// A prefs.js line that the line rules take for no entry because a value holds
// an escaped quote (`user_pref("k", "My \\"Mail\\"");`), read as Thunderbird
// reads it: one user_pref call of two strings. Key and value are views into
// the line, as written between the quotes; none for any other line. So that
// such a name shows; the line is kept as it is.
std::optional<PrefEntryView> ReadEscapedPrefLine(std::string_view line);

// A string as it stands between the quotes of a prefs.js line, its escapes
// decoded as Thunderbird decodes them; a malformed escape stays as written.
// For display only: Save writes the file's own bytes.
std::string DecodePrefString(std::string_view quoted);

}  // namespace quenmarch
