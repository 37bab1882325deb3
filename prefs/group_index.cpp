#include "prefs/group_index.h"

namespace quenmarch {

int GroupIndex::IndexOf(std::string_view key) const {
  const auto found = rowOfFoldedKey_.find(FoldAsciiCase(key));
  return found == rowOfFoldedKey_.end() ? -1 : static_cast<int>(found->second);
}

LineGroup& GroupIndex::GroupFor(std::string_view key) {
  const auto [slot, added] = rowOfFoldedKey_.try_emplace(FoldAsciiCase(key), rows_.size());
  if (added) rows_.push_back(Row{std::string(key), {}});
  return rows_[slot->second].lines;
}

void GroupIndex::Clear() {
  rows_.clear();
  rowOfFoldedKey_.clear();
}

void GroupIndex::PlaceFirst(const TextList& names) {
  std::vector<bool> placed(rows_.size(), false);
  std::vector<Row> ordered;
  ordered.reserve(rows_.size());
  for (const auto& name : names) {
    const int row = IndexOf(name);
    if (row < 0 || placed[static_cast<std::size_t>(row)]) continue;
    placed[static_cast<std::size_t>(row)] = true;
    ordered.push_back(std::move(rows_[static_cast<std::size_t>(row)]));
  }
  if (ordered.empty()) return;
  for (std::size_t row = 0; row < rows_.size(); ++row) {
    if (!placed[row]) ordered.push_back(std::move(rows_[row]));
  }
  rows_ = std::move(ordered);
  RebuildLookup();
}

void GroupIndex::RebuildLookup() {
  rowOfFoldedKey_.clear();
  for (std::size_t row = 0; row < rows_.size(); ++row) {
    rowOfFoldedKey_.emplace(FoldAsciiCase(rows_[row].key), row);
  }
}

}  // namespace quenmarch
