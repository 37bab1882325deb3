#pragma once

// The main window's place, size and column widths, remembered per user in the
// settings store beside LastFile, each as a string value of numbers joined by
// commas (readable and editable in a registry editor).

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quenmarch {

inline constexpr const char* kWindowPlacementValueName = "WindowPlacement";
inline constexpr const char* kColumnWidthsValueName = "ColumnWidths";

// The window's normal (not maximized) outer rectangle in the desktop's pixels,
// and whether it was maximized: "left,top,width,height,maximized".
struct WindowPlacement {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
  bool maximized = false;

  bool operator==(const WindowPlacement&) const = default;
};

std::string WindowPlacementText(const WindowPlacement& placement);
// Nothing for a text that is not five whole numbers with a positive size and
// a last of 0 or 1: a hand-edited value never makes a window of no size.
std::optional<WindowPlacement> ParseWindowPlacement(std::string_view text);

// Column widths in pixels at 96 dots per inch, one per column: "46,280,150,250".
std::string ColumnWidthsText(const std::vector<int>& widths);
// Nothing unless the text holds exactly `count` positive whole numbers.
std::optional<std::vector<int>> ParseColumnWidths(std::string_view text, std::size_t count);

// The remembered values; nothing when none is remembered or it does not parse.
std::optional<WindowPlacement> ReadWindowPlacement();
std::optional<std::vector<int>> ReadColumnWidths(std::size_t count);
// False when the store refuses them; the window then starts as designed.
bool WriteWindowPlacement(const WindowPlacement& placement);
bool WriteColumnWidths(const std::vector<int>& widths);

}  // namespace quenmarch
