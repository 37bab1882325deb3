#pragma once

// Where the window stood and how wide its list's columns were when it last
// closed, remembered per user beside LastFile as the string value
// WindowPlacement: "x,y,width,height,maximized;column,column,...".

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quenmarch {

inline constexpr const char* kWindowPlacementValueName = "WindowPlacement";

struct WindowPlacement {
  int x = 0;  // the frame's corner on the desktop
  int y = 0;
  int width = 0;  // the inside of the window (its normal size when maximized)
  int height = 0;
  bool maximized = false;
  std::vector<int> columnWidths;  // the list's columns, in their order

  bool operator==(const WindowPlacement&) const = default;
};

std::string WindowPlacementText(const WindowPlacement& placement);
// Nothing for a text that is not exactly that form, or whose sizes no window
// could have (none or over 100000 pixels, more than 16 columns).
std::optional<WindowPlacement> ParseWindowPlacement(std::string_view text);

// Nothing when no placement is stored or the stored one cannot be used.
std::optional<WindowPlacement> ReadWindowPlacement();
// False when the store refuses it.
bool WriteWindowPlacement(const WindowPlacement& placement);

}  // namespace quenmarch
