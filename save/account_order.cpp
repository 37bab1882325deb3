/*
 * Builds the pref lines that hold the account order and the default account, and puts them among
 * the lines of a preferences file. The rewrite takes the file line by line, finds each line's key
 * and hands the sink either the line as read or its replacement. The account functions are thin
 * fronts for the ListPrefs ones, which take the two keys as arguments. Values go in unescaped and
 * NUL bytes are not looked for on the way, so FindUnwritableAccount and FindNulByte have to be
 * asked before a rewrite.
 */
#include "save/account_order.h"

#include <string_view>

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

namespace {

enum class LineKey { kOther, kAccountOrder, kDefaultAccount };

// A line that does not parse as a pref entry is kOther and so is kept as read. The HoldsNoNul tag
// is passed without a test here, so the file's bytes must hold no NUL.
LineKey KeyOf(std::string_view line, const ListPrefKeys& keys, CollapsedItems& collapsed) {
  const auto entry = ParsePrefLineView(TrimView(line), collapsed, DelimitedCursor::HoldsNoNul{});
  if (!entry) return LineKey::kOther;
  if (entry->key == keys.list) return LineKey::kAccountOrder;
  if (entry->key == keys.defaultItem) return LineKey::kDefaultAccount;
  return LineKey::kOther;
}

constexpr std::string_view kCrLf = "\r\n";

}  // namespace

void PutRewrittenPrefs(std::string_view fileBytes, std::optional<std::string_view> orderLine,
                       std::optional<std::string_view> defaultLine, ByteSink& sink) {
  PutRewrittenListPrefs(fileBytes, {kAccountOrderKey, kDefaultAccountKey}, orderLine, defaultLine,
                        sink);
}

void PutRewrittenListPrefs(std::string_view fileBytes, const ListPrefKeys& keys,
                           std::optional<std::string_view> orderLine,
                           std::optional<std::string_view> defaultLine, ByteSink& sink) {
  CollapsedItems collapsed;
  // Where a missing default line goes: after the last order line, which is the
  // appended one when the file holds none.
  bool holdsDefault = false;
  std::size_t lastOrderLine = std::string_view::npos;
  if (defaultLine) {
    std::size_t index = 0;
    ForEachLine(fileBytes, [&](std::string_view line) {
      const LineKey key = KeyOf(line, keys, collapsed);
      if (key == LineKey::kAccountOrder) lastOrderLine = index;
      if (key == LineKey::kDefaultAccount) holdsDefault = true;
      ++index;
    });
  }
  const bool insertDefault = defaultLine && !holdsDefault;

  bool holdsOrder = false;
  std::size_t index = 0;
  ForEachLine(fileBytes, [&](std::string_view line) {
    const LineKey key = KeyOf(line, keys, collapsed);
    // Each order line is replaced, not just the first: a file with two of them gets two equal
    // ones, and no old order is left to be read.
    if (key == LineKey::kAccountOrder && orderLine) {
      sink.Put(*orderLine);
      holdsOrder = true;
    } else if (key == LineKey::kDefaultAccount && defaultLine) {
      sink.Put(*defaultLine);
    } else {
      sink.Put(line);
    }
    sink.Put(kCrLf);
    // With order lines at indexes 2 and 5 and no default line in the file, the default goes in
    // once, after index 5, whether that line was kept or replaced.
    if (insertDefault && index == lastOrderLine) {
      sink.Put(*defaultLine);
      sink.Put(kCrLf);
    }
    ++index;
  });
  if (orderLine && !holdsOrder) {
    sink.Put(*orderLine);
    sink.Put(kCrLf);
  }
  // True only when the file holds no order line, so the loop had no place to insert at. Without an
  // orderLine holdsOrder stays false in any case, hence the test of lastOrderLine.
  if (insertDefault && (orderLine ? !holdsOrder : lastOrderLine == std::string_view::npos)) {
    sink.Put(*defaultLine);
    sink.Put(kCrLf);
  }
}

// defaultKey is compared with the whole value, such as account3, while DefaultAccountLine takes
// the bare number 3.
bool RewriteChangesPrefs(std::string_view fileBytes, std::optional<std::string_view> orderText,
                         std::optional<std::string_view> defaultKey) {
  return RewriteChangesListPrefs(fileBytes, {kAccountOrderKey, kDefaultAccountKey}, orderText,
                                 defaultKey);
}

bool RewriteChangesListPrefs(std::string_view fileBytes, const ListPrefKeys& keys,
                             std::optional<std::string_view> listText,
                             std::optional<std::string_view> defaultValue) {
  CollapsedItems collapsed;
  bool holdsList = false;
  bool holdsDefault = false;
  bool differs = false;
  ForEachLine(fileBytes, [&](std::string_view line) {
    // ForEachLine goes on to the end, so the remaining lines are skipped here; otherwise a later
    // equal entry would set differs back to false.
    if (differs) return;
    const auto entry = ParsePrefLineView(TrimView(line), collapsed, DelimitedCursor::HoldsNoNul{});
    if (!entry) return;
    if (listText && entry->key == keys.list) {
      holdsList = true;
      differs = entry->value != *listText;
    } else if (defaultValue && entry->key == keys.defaultItem) {
      holdsDefault = true;
      differs = entry->value != *defaultValue;
    }
  });
  return differs || (listText && !holdsList) || (defaultValue && !holdsDefault);
}

std::string RewriteAccountOrder(std::string_view fileBytes, const std::string& orderLine) {
  std::string out;
  // The sixteenth leaves room for a CR on lines that ended in LF alone: 3200 bytes get 200 more.
  // The 2 is the CR LF of an appended line. StringSink buffers nothing, so no Flush is needed
  // before returning.
  out.reserve(fileBytes.size() + fileBytes.size() / 16 + orderLine.size() + 2);
  StringSink sink(out);
  PutRewrittenPrefs(fileBytes, orderLine, std::nullopt, sink);
  return out;
}

std::string PrefStringLine(std::string_view key, std::string_view value) {
  std::string line = "user_pref(\"";
  line.append(key).append("\", \"").append(value).append("\");");
  return line;
}

std::string DefaultAccountLine(const std::string& accountNumber) {
  return "user_pref(\"" + std::string(kDefaultAccountKey) + "\", \"account" + accountNumber +
         "\");";
}

std::string RewriteDefaultAccount(std::string_view fileBytes, const std::string& defaultLine) {
  std::string out;
  out.reserve(fileBytes.size() + fileBytes.size() / 16 + defaultLine.size() + 2);
  StringSink sink(out);
  PutRewrittenPrefs(fileBytes, std::nullopt, defaultLine, sink);
  return out;
}

}  // namespace quenmarch
