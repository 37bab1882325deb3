#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "prefs/text_list.h"

namespace quenmarch {

// The trimmed entry lines of one account, server or identity number, in file order.
using LineGroup = TextList;

// Number keys in order, each owning its LineGroup. No two keys are equal ignoring
// ASCII case; each stands as spelled in the first line that brought it. The rows
// keep their order; a hash on the folded key makes the look-up constant-time, so
// loading stays linear in the size of the file.
class GroupIndex {
 public:
  int Count() const { return static_cast<int>(rows_.size()); }
  const std::string& KeyAt(int row) const { return rows_.at(static_cast<std::size_t>(row)).key; }
  const LineGroup& GroupAt(int row) const { return rows_.at(static_cast<std::size_t>(row)).lines; }

  // The row whose key equals the text ignoring ASCII case, or -1.
  int IndexOf(std::string_view key) const;

  // The LineGroup of the key, appended as a new last row when the key is new.
  LineGroup& GroupFor(std::string_view key);

  void Clear();

  // Puts the rows that the names find first, in the order of their first mention,
  // and leaves the others after them in their present order. A name that finds no
  // row, or a row already placed, is passed over. This is what moving each found
  // row to the count of placed rows gives, done in one pass.
  void PlaceFirst(const TextList& names);

 private:
  struct Row {
    std::string key;
    LineGroup lines;
  };
  void RebuildLookup();

  std::vector<Row> rows_;
  std::unordered_map<std::string, std::size_t> rowOfFoldedKey_;
};

}  // namespace quenmarch
