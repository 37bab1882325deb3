#pragma once

// The account list's columns in one table that both windows read: the title,
// the starting width, the row's text and which flag marks that text as a
// diagnostic one. A new column is one row here.

#include <array>
#include <string>
#include <string_view>

#include "editor/account_row.h"

namespace quenmarch {

struct ColumnSpec {
  std::string_view title;  // a source text for Tr()
  int width;               // pixels at 96 dots per inch; 0: takes what the others leave
  const std::string& (*text)(const AccountRow& row);
  RowFlag diagnostic;  // the flag that marks the cell's text as diagnostic; 0: none
};

const std::array<ColumnSpec, 4>& Columns();

// The column that takes what the others leave.
inline constexpr std::size_t kStretchColumn = 1;

}  // namespace quenmarch
