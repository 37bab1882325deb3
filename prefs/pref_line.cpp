#include "prefs/pref_line.h"

#include "prefs/text_list.h"

namespace quenmarch {

std::optional<PrefEntry> ParsePrefLine(std::string_view line) {
  constexpr std::string_view kWord = "user_pref";
  if (line.substr(0, kWord.size()) != kWord) return std::nullopt;
  if (line.find(';') == std::string_view::npos) return std::nullopt;
  const std::size_t firstOpen = line.find('(');
  if (firstOpen == std::string_view::npos) return std::nullopt;
  const std::size_t firstClose = line.find(')');
  if (firstClose == std::string_view::npos || firstClose < firstOpen) return std::nullopt;

  // The argument text lies strictly between the first "(" and the last ")" that
  // stands before the last ";". Whatever follows that ")" plays no part.
  std::string_view rest = line.substr(kWord.size());
  rest = rest.substr(0, rest.rfind(';') + 1);
  const std::size_t close = rest.rfind(')');
  if (close == std::string_view::npos) return std::nullopt;
  // The first ")" follows the first "(", so that "(" stands before this ")".
  const std::size_t open = firstOpen - kWord.size();
  const std::string_view arguments = rest.substr(open + 1, close - open - 1);

  TextList items = SplitDelimited(arguments);
  if (items.size() != 2) return std::nullopt;
  return PrefEntry{std::move(items[0]), std::move(items[1])};
}

}  // namespace quenmarch
