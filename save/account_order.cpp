#include "save/account_order.h"

#include <string_view>
#include <unordered_set>

#include "prefs/pref_line.h"
#include "prefs/preference_index.h"
#include "prefs/text_list.h"
#include "save/save_preferences.h"

namespace quenmarch {

std::string BuildAccountOrderText(const std::vector<std::string>& accountNumbers) {
  TextList items;
  items.reserve(accountNumbers.size());
  for (const auto& number : accountNumbers) items.push_back("account" + number);
  return JoinDelimited(items);
}

std::string AccountOrderLine(const std::string& orderText) {
  return "user_pref(\"" + std::string(kAccountOrderKey) + "\", \"" + orderText + "\");";
}

const std::string* FindUnwritableAccount(const std::vector<std::string>& accountNumbers) {
  for (const auto& number : accountNumbers) {
    if (JoinQuotesItem(number) || number.find('\0') != std::string::npos) return &number;
  }
  return nullptr;
}

std::size_t FindNulByte(std::string_view bytes) { return bytes.find('\0'); }

std::string RewriteAccountOrder(std::string_view fileBytes, const std::string& orderLine) {
  // One pass over the bytes into one string: no list of lines in between.
  std::string out;
  out.reserve(fileBytes.size() + fileBytes.size() / 16 + orderLine.size() + 2);
  bool replaced = false;
  CollapsedItems collapsed;
  ForEachLine(fileBytes, [&](std::string_view line) {
    const auto entry = ParsePrefLineView(TrimView(line), collapsed, DelimitedCursor::HoldsNoNul{});
    if (entry && entry->key == kAccountOrderKey) {
      out.append(orderLine);
      replaced = true;
    } else {
      out.append(line);
    }
    out.append("\r\n");
  });
  if (!replaced) out.append(orderLine).append("\r\n");
  return out;
}

std::string DefaultAccountLine(const std::string& accountNumber) {
  return "user_pref(\"" + std::string(kDefaultAccountKey) + "\", \"account" + accountNumber +
         "\");";
}

std::string RewriteDefaultAccount(std::string_view fileBytes, const std::string& defaultLine) {
  TextList lines = SplitLines(fileBytes);
  bool replaced = false;
  std::size_t afterOrder = lines.size();
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const auto entry = ParsePrefLine(Trim(lines[i]));
    if (!entry) continue;
    if (entry->key == kDefaultAccountKey) {
      lines[i] = defaultLine;
      replaced = true;
    } else if (entry->key == kAccountOrderKey) {
      afterOrder = i + 1;
    }
  }
  if (!replaced) lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(afterOrder), defaultLine);
  return JoinLinesCrLf(lines);
}

std::vector<std::string> ArrangedOrderAfterReload(const std::vector<std::string>& arranged,
                                                  const std::vector<std::string>& reloaded) {
  // Sets, not searches of the lists: a profile of many accounts loads again at once.
  const std::unordered_set<std::string_view> inFile(reloaded.begin(), reloaded.end());
  std::unordered_set<std::string_view> placed;
  placed.reserve(reloaded.size());
  std::vector<std::string> order;
  order.reserve(reloaded.size());
  for (const auto& number : arranged) {
    if (inFile.contains(number) && placed.insert(number).second) order.push_back(number);
  }
  for (const auto& number : reloaded) {
    if (placed.insert(number).second) order.push_back(number);
  }
  return order;
}

}  // namespace quenmarch
