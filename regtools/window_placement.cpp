/*
 * Turns a window placement into one line of text and back, and keeps that line as a string value
 * under the settings key. Writing formats without checking; reading parses strictly and yields
 * nothing for malformed or out-of-range text, so a caller gets either a whole placement or none.
 */
#include "regtools/window_placement.h"

#include <charconv>

#include "regtools/key_store.h"
#include "regtools/last_file.h"
#include "regtools/zorRegyTools.h"

namespace quenmarch {
namespace {

constexpr int kLargestSize = 100000;
constexpr std::size_t kMostColumns = 16;

// The numbers of a comma-separated list, or nothing when one is no number.
std::optional<std::vector<int>> Numbers(std::string_view text) {
  // Empty text is a valid empty list, which lets "10,20,800,600,0;" parse as a placement without
  // columns.
  std::vector<int> numbers;
  if (text.empty()) return numbers;
  const char* at = text.data();
  const char* const end = text.data() + text.size();
  while (true) {
    int value = 0;
    const auto [next, error] = std::from_chars(at, end, value);
    // from_chars accepts a minus sign but no leading space or plus, and reports a number too big
    // for int as an error.
    if (error != std::errc() || next == at) return std::nullopt;
    numbers.push_back(value);
    if (next == end) return numbers;
    if (*next != ',') return std::nullopt;
    // After a trailing comma this is the end of the text, so the next round finds no digits and
    // "1," is refused.
    at = next + 1;
  }
}

bool IsSize(int value) { return value > 0 && value <= kLargestSize; }

}  // namespace

// For example, corner 10,20, size 800 by 600, maximized, with columns 120 and 80 gives
// "10,20,800,600,1;120,80".
std::string WindowPlacementText(const WindowPlacement& placement) {
  std::string text = std::to_string(placement.x) + "," + std::to_string(placement.y) + "," +
                     std::to_string(placement.width) + "," + std::to_string(placement.height) +
                     "," + (placement.maximized ? "1" : "0") + ";";
  for (std::size_t column = 0; column < placement.columnWidths.size(); ++column) {
    if (column > 0) text += ",";
    text += std::to_string(placement.columnWidths[column]);
  }
  return text;
}

std::optional<WindowPlacement> ParseWindowPlacement(std::string_view text) {
  // Splits at the first semicolon; a second one falls into the column part, where Numbers refuses
  // it.
  const std::size_t split = text.find(';');
  if (split == std::string_view::npos) return std::nullopt;
  const std::optional<std::vector<int>> window = Numbers(text.substr(0, split));
  const std::optional<std::vector<int>> columns = Numbers(text.substr(split + 1));
  if (!window || !columns || window->size() != 5 || columns->size() > kMostColumns) {
    return std::nullopt;
  }
  const std::vector<int>& w = *window;
  // The corner may be negative, as on a monitor left of the primary one; sizes must be at least 1.
  if (w[0] < -kLargestSize || w[0] > kLargestSize || w[1] < -kLargestSize || w[1] > kLargestSize ||
      !IsSize(w[2]) || !IsSize(w[3]) || (w[4] != 0 && w[4] != 1)) {
    return std::nullopt;
  }
  for (const int width : *columns) {
    if (!IsSize(width)) return std::nullopt;
  }
  return WindowPlacement{w[0], w[1], w[2], w[3], w[4] == 1, *columns};
}

std::optional<WindowPlacement> ReadWindowPlacement() {
  // Read at start-up, as LastFile is: a busy store costs at most as long.
  const regtools::StoreWaitLimit bound(kLastFileWait);
  std::string text;
  if (!RegReadValue(kCurrentUserRoot, kSettingsKeyPath, kWindowPlacementValueName, text)) {
    return std::nullopt;
  }
  return ParseWindowPlacement(text);
}

bool WriteWindowPlacement(const WindowPlacement& placement) {
  return RegWriteString(kCurrentUserRoot, kSettingsKeyPath, kWindowPlacementValueName,
                        WindowPlacementText(placement));
}

}  // namespace quenmarch
