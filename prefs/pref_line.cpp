#include "prefs/pref_line.h"

#include <cstring>

#include "prefs/text_list.h"

namespace quenmarch {

namespace {

constexpr std::string_view kWord = "user_pref";

bool StartsWithWord(std::string_view line) { return HoldsAt(line, 0, kWord); }

std::optional<PrefEntryView> ParseLine(std::string_view line, CollapsedItems& collapsed,
                                       bool mayHoldNul) {
  if (!StartsWithWord(line)) return std::nullopt;
  // No ";", "(" or ")" stands in the word itself, so the searches may take the
  // whole line.
  const std::size_t lastSemicolon = line.rfind(';');
  if (lastSemicolon == std::string_view::npos) return std::nullopt;
  // As a rule the "(" follows the word at once (the ";" makes the line longer
  // than the word).
  const std::size_t firstOpen = line[kWord.size()] == '(' ? kWord.size() : line.find('(');
  if (firstOpen == std::string_view::npos) return std::nullopt;
  // The first ")" must follow the first "(".
  for (std::size_t i = kWord.size(); i < firstOpen; ++i) {
    if (line[i] == ')') return std::nullopt;
  }

  // The argument text lies strictly between the first "(" and the last ")" that
  // stands before the last ";"; whatever follows that ")" plays no part. With no
  // ")" before the "(", this ")" follows it.
  const std::size_t close = line.rfind(')', lastSemicolon);
  if (close == std::string_view::npos) return std::nullopt;
  const std::string_view arguments = line.substr(firstOpen + 1, close - firstOpen - 1);
  DelimitedCursor items = mayHoldNul ? DelimitedCursor(arguments)
                                     : DelimitedCursor(arguments, DelimitedCursor::HoldsNoNul{});

  PrefEntryView entry;
  if (!items.Next(entry.key, collapsed.key) || !items.Next(entry.value, collapsed.value) ||
      !items.AtEnd()) {
    return std::nullopt;
  }
  return entry;
}

// The form Thunderbird writes, user_pref("key", "value"); with no quote inside
// either text: the general rules give this entry for it, found here with two
// searches and no item cursor (nearly every line of a large file has it).
std::optional<PrefEntryView> ParseWrittenForm(std::string_view line) {
  constexpr std::string_view kStart = "user_pref(\"";
  constexpr std::string_view kBetween = "\", \"";
  constexpr std::string_view kEnd = "\");";
  if (line.size() < kStart.size() + kBetween.size() + kEnd.size() || !HoldsAt(line, 0, kStart) ||
      !HoldsAt(line, line.size() - kEnd.size(), kEnd)) {
    return std::nullopt;
  }
  const char* const data = line.data();
  const std::size_t valueEnd = line.size() - kEnd.size();
  const auto* keyEnd =
      static_cast<const char*>(std::memchr(data + kStart.size(), '"', valueEnd - kStart.size()));
  if (keyEnd == nullptr) return std::nullopt;
  const auto keySize = static_cast<std::size_t>(keyEnd - data) - kStart.size();
  const std::size_t valueStart = kStart.size() + keySize + kBetween.size();
  if (valueStart > valueEnd || !HoldsAt(line, valueStart - kBetween.size(), kBetween) ||
      std::memchr(data + valueStart, '"', valueEnd - valueStart) != nullptr) {
    return std::nullopt;
  }
  return PrefEntryView{line.substr(kStart.size(), keySize),
                       line.substr(valueStart, valueEnd - valueStart)};
}

}  // namespace

std::optional<PrefEntryView> ParsePrefLineView(std::string_view line, CollapsedItems& collapsed) {
  return ParseLine(line, collapsed, true);
}

std::optional<PrefEntryView> ParsePrefLineView(std::string_view line, CollapsedItems& collapsed,
                                               DelimitedCursor::HoldsNoNul) {
  if (auto entry = ParseWrittenForm(line)) return entry;
  return ParseLine(line, collapsed, false);
}

std::optional<PrefEntry> ParsePrefLine(std::string_view line) {
  CollapsedItems collapsed;
  const auto entry = ParsePrefLineView(line, collapsed);
  if (!entry) return std::nullopt;
  return PrefEntry{std::string(entry->key), std::string(entry->value)};
}

}  // namespace quenmarch
