#pragma once

#include <string>

namespace quenmarch {

// The status bar's line and the details its tool tip shows.
struct StatusLine {
  std::string text;
  std::string details;
};

}  // namespace quenmarch
