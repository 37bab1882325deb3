#pragma once

#include <string>

namespace quenmarch {

// The status bar's line and the details its tool tip shows.
struct StatusLine {
  std::string text;
  std::string details;
  // The same line with each file's name in place of its whole path, for a
  // status bar too narrow for the text; empty when the line names no file.
  std::string brief;
};

}  // namespace quenmarch
