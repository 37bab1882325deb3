#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "prefs/text_list.h"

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

// The same entry without copies: key and value are views into the line, except
// an item whose doubled quotes collapse, which points into `collapsed`.
struct PrefEntryView {
  std::string_view key;
  std::string_view value;
};
struct CollapsedItems {
  std::string key;
  std::string value;
};
std::optional<PrefEntryView> ParsePrefLineView(std::string_view line, CollapsedItems& collapsed);
// The same for a line known to hold no NUL byte, such as a line of ForEachLine.
std::optional<PrefEntryView> ParsePrefLineView(std::string_view line, CollapsedItems& collapsed,
                                               DelimitedCursor::HoldsNoNul);

// True when a view of ParsePrefLineView points into the storage it was given,
// and so must be copied before that storage is used again.
inline bool PointsInto(std::string_view item, const std::string& storage) {
  return !item.empty() && item.data() == storage.data();
}

}  // namespace quenmarch
