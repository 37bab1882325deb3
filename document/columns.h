#pragma once

// The account list's columns in one table that both windows read: the title,
// the starting width and a row's cell. A new column is one row here.

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "editor/account_editor.h"

namespace quenmarch {

// A cell as the windows show it.
struct ShownCell {
  std::string text;
  bool diagnostic = false;  // stands in for a detail that cannot be resolved: muted
};

struct ColumnSpec {
  std::string_view title;  // a source text for Tr()
  int width;               // pixels at 96 dots per inch; 0: takes what the others leave
  // The cell of the row at a position (< editor.RowCount()).
  ShownCell (*cell)(const AccountEditor& editor, std::size_t position);
};

const std::array<ColumnSpec, 4>& Columns();

// The column that takes what the others leave.
inline constexpr std::size_t kStretchColumn = 1;

}  // namespace quenmarch
