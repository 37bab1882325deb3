#include "prefs/group_index.h"

#include <algorithm>
#include <stdexcept>

namespace quenmarch {

KeyTable::Probe GroupIndex::Find(std::string_view key) const {
  return keys_.Find(key, [this](std::uint32_t row) -> std::string_view { return rows_[row].key; });
}

int GroupIndex::IndexOf(std::string_view key) const { return keys_.RowAt(Find(key)); }

void GroupIndex::AddRow(std::string key, const LineStore::Chain& lines,
                        const KeyTable::Probe& probe) {
  if (rows_.size() >= static_cast<std::size_t>(INT32_MAX)) {
    throw std::length_error("too many groups in one index");
  }
  rows_.push_back(Row{std::move(key), lines});
  keys_.Fill(probe, rows_.size() - 1);
}

int GroupIndex::RowFor(std::string_view key) {
  if (lastRow_ >= 0 &&
      EqualsIgnoringAsciiCase(rows_[static_cast<std::size_t>(lastRow_)].key, key)) {
    return lastRow_;
  }
  keys_.MakeRoomFor(rows_.size() + 1);
  const KeyTable::Probe probe = Find(key);
  lastRow_ = keys_.RowAt(probe);
  if (lastRow_ >= 0) return lastRow_;
  AddRow(std::string(key), {}, probe);
  lastRow_ = static_cast<int>(rows_.size() - 1);
  return lastRow_;
}

void GroupIndex::AddLine(int row, std::string_view line, PrefEntryView entry) {
  // A caller's bad row throws.
  store_.File(rows_.at(static_cast<std::size_t>(row)).lines, line, entry);
}

void GroupIndex::AddOwnedLine(int row, std::string line) {
  store_.Keep(rows_.at(static_cast<std::size_t>(row)).lines, std::move(line));
}

std::string_view GroupIndex::FindValue(int row, std::string_view prefix, std::string_view number,
                                       std::string_view suffix) const {
  std::string_view value;
  store_.FindValues(RowAt(row).lines, prefix, number, &suffix, &value, 1);
  return value;
}

GroupIndex::ValuePair GroupIndex::FindValues(int row, std::string_view prefix,
                                             std::string_view number, std::string_view firstSuffix,
                                             std::string_view secondSuffix) const {
  const std::string_view suffixes[] = {firstSuffix, secondSuffix};
  std::string_view values[2];
  store_.FindValues(RowAt(row).lines, prefix, number, suffixes, values, 2);
  return {values[0], values[1]};
}

void GroupIndex::Clear() {
  rows_.clear();
  keys_.Clear();
  store_.Clear();
  lastRow_ = -1;
}

void GroupIndex::ReserveRows(std::size_t rows) {
  rows_.reserve(rows);
  keys_.MakeRoomFor(rows + 1);
}

void GroupIndex::Append(GroupIndex&& later) {
  if (&later == this) return;
  store_.Adopt(std::move(later.store_));
  const std::size_t rowCount = rows_.size() + later.rows_.size();
  if (rowCount > rows_.capacity()) rows_.reserve(std::max(rowCount, rows_.capacity() * 2));
  keys_.MakeRoomFor(rowCount + 1);
  // Each row's slot lies far from the last: the slots are fetched a few rows
  // ahead, from the tags the later table holds.
  const std::vector<std::uint32_t> tags = later.keys_.TagsByRow(later.rows_.size());
  constexpr std::size_t kAhead = 16;
  for (std::size_t i = 0; i < later.rows_.size(); ++i) {
    if (i + kAhead < tags.size()) keys_.PrefetchTagHome(tags[i + kAhead]);
    Row& row = later.rows_[i];
    const KeyTable::Probe probe = keys_.FindTagged(
        row.key, tags[i], [this](std::uint32_t mine) -> std::string_view { return rows_[mine].key; });
    const int mine = keys_.RowAt(probe);
    if (mine < 0) {
      AddRow(std::move(row.key), row.lines, probe);
    } else {
      LineStore::Join(rows_[static_cast<std::size_t>(mine)].lines, row.lines);
    }
  }
  lastRow_ = -1;
  later.Clear();
}

void GroupIndex::PlaceFirst(const TextList& names) {
  std::vector<bool> placed(rows_.size(), false);
  std::vector<std::uint32_t> newRow(rows_.size());
  std::vector<Row> ordered;
  ordered.reserve(rows_.size());
  // The names' slots lie far apart: each is fetched a few names ahead.
  constexpr std::size_t kAhead = 16;
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (i + kAhead < names.size()) PrefetchKey(names[i + kAhead]);
    const int row = IndexOf(names[i]);
    if (row < 0 || placed[static_cast<std::size_t>(row)]) continue;
    placed[static_cast<std::size_t>(row)] = true;
    newRow[static_cast<std::size_t>(row)] = static_cast<std::uint32_t>(ordered.size());
    ordered.push_back(std::move(rows_[static_cast<std::size_t>(row)]));
  }
  if (ordered.empty()) return;
  for (std::size_t row = 0; row < rows_.size(); ++row) {
    if (placed[row]) continue;
    newRow[row] = static_cast<std::uint32_t>(ordered.size());
    ordered.push_back(std::move(rows_[row]));
  }
  rows_ = std::move(ordered);
  lastRow_ = -1;
  keys_.Renumber(newRow);
}

}  // namespace quenmarch
