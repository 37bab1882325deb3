#include "regtools/window_placement.h"

#include <charconv>
#include <cstddef>

#include "regtools/key_store.h"
#include "regtools/last_file.h"
#include "regtools/zorRegyTools.h"

namespace quenmarch {
namespace {

// Whole numbers joined by commas, nothing else (no spaces, no sign but "-").
std::optional<std::vector<int>> ParseNumbers(std::string_view text) {
  std::vector<int> numbers;
  const char* at = text.data();
  const char* const end = text.data() + text.size();
  while (true) {
    int number = 0;
    const auto [next, error] = std::from_chars(at, end, number);
    if (error != std::errc{}) return std::nullopt;
    numbers.push_back(number);
    if (next == end) return numbers;
    if (*next != ',') return std::nullopt;
    at = next + 1;
  }
}

std::string JoinNumbers(const std::vector<int>& numbers) {
  std::string text;
  for (const int number : numbers) {
    if (!text.empty()) text += ',';
    text += std::to_string(number);
  }
  return text;
}

std::optional<std::string> ReadValue(const char* valueName) {
  // Read at start-up, as LastFile is: a busy store costs at most its wait.
  const regtools::StoreWaitLimit bound(kLastFileWait);
  std::string text;
  if (!RegReadValue(kCurrentUserRoot, kSettingsKeyPath, valueName, text)) return std::nullopt;
  return text;
}

}  // namespace

std::string WindowPlacementText(const WindowPlacement& placement) {
  return JoinNumbers({placement.left, placement.top, placement.width, placement.height,
                      placement.maximized ? 1 : 0});
}

std::optional<WindowPlacement> ParseWindowPlacement(std::string_view text) {
  const std::optional<std::vector<int>> numbers = ParseNumbers(text);
  if (!numbers || numbers->size() != 5) return std::nullopt;
  const std::vector<int>& n = *numbers;
  if (n[2] <= 0 || n[3] <= 0 || (n[4] != 0 && n[4] != 1)) return std::nullopt;
  return WindowPlacement{n[0], n[1], n[2], n[3], n[4] == 1};
}

std::string ColumnWidthsText(const std::vector<int>& widths) { return JoinNumbers(widths); }

std::optional<std::vector<int>> ParseColumnWidths(std::string_view text, std::size_t count) {
  std::optional<std::vector<int>> widths = ParseNumbers(text);
  if (!widths || widths->size() != count) return std::nullopt;
  for (const int width : *widths) {
    if (width <= 0) return std::nullopt;
  }
  return widths;
}

std::optional<WindowPlacement> ReadWindowPlacement() {
  const std::optional<std::string> text = ReadValue(kWindowPlacementValueName);
  return text ? ParseWindowPlacement(*text) : std::nullopt;
}

std::optional<std::vector<int>> ReadColumnWidths(std::size_t count) {
  const std::optional<std::string> text = ReadValue(kColumnWidthsValueName);
  return text ? ParseColumnWidths(*text, count) : std::nullopt;
}

bool WriteWindowPlacement(const WindowPlacement& placement) {
  return RegWriteString(kCurrentUserRoot, kSettingsKeyPath, kWindowPlacementValueName,
                        WindowPlacementText(placement));
}

bool WriteColumnWidths(const std::vector<int>& widths) {
  return RegWriteString(kCurrentUserRoot, kSettingsKeyPath, kColumnWidthsValueName,
                        ColumnWidthsText(widths));
}

}  // namespace quenmarch
