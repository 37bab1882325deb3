#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace quenmarch {

// The key and the value of one user_pref line, as the delimited split yields them:
// quotes removed, doubled quotes collapsed, backslash escapes left as written.
struct PrefEntry {
  std::string key;
  std::string value;

  bool operator==(const PrefEntry&) const = default;
};

// Decides whether an already trimmed line is a user_pref entry. Never fails: a line
// that breaks a rule is simply no entry.
std::optional<PrefEntry> ParsePrefLine(std::string_view line);

}  // namespace quenmarch
