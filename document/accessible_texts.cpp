/*
 * Words the account list for a screen reader, joining a row's caption and tip lines into one text.
 */
#include "document/accessible_texts.h"

namespace quenmarch {

std::string AccountListAccessibleName() { return "Accounts"; }

std::string RowAccessibleText(const std::string& accountCaption, const std::string& markTip) {
  std::string text = accountCaption;
  std::size_t start = 0;
  while (start < markTip.size()) {
    std::size_t end = markTip.find('\n', start);
    if (end == std::string::npos) end = markTip.size();
    // Empty lines add nothing: "1" with "a\n\nb" gives "1, a; b".
    if (end > start)
      text += (text == accountCaption ? ", " : "; ") + markTip.substr(start, end - start);
    start = end + 1;
  }
  return text;
}

}  // namespace quenmarch
