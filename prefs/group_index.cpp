/*
 * Groups preference lines into numbered rows by key and answers value look-ups from those rows.
 * RowFor turns a key into a row number through the key table, AddLine or AddOwnedLine chains a
 * line to that row, and NoteLast then records the line if it carries a noted key. FindValue and
 * FindValues use such a record when the request matches it and walk the row's chain otherwise.
 * Slots in keys_ hold positions in rows_, so code that adds or reorders rows must update both.
 * PlaceFirst changes row numbers, so numbers obtained before it no longer hold.
 */
#include "prefs/group_index.h"

#include <algorithm>
#include <stdexcept>

namespace quenmarch {

KeyTable::Probe GroupIndex::Find(std::string_view key) const {
  return keys_.Find(key, [this](std::uint32_t row) -> std::string_view { return rows_[row].key; });
}

int GroupIndex::IndexOf(std::string_view key) const { return keys_.RowAt(Find(key)); }

// The probe must be for this key and made after the last MakeRoomFor, because it names the free
// slot to fill.
void GroupIndex::AddRow(std::string key, const Row& from, const KeyTable::Probe& probe) {
  // Row numbers are handed out as int, with -1 meaning no row.
  if (rows_.size() >= static_cast<std::size_t>(INT32_MAX)) {
    throw std::length_error("too many groups in one index");
  }
  rows_.push_back(Row{std::move(key), from.lines, {from.noted[0], from.noted[1]}});
  keys_.Fill(probe, rows_.size() - 1);
}

namespace {

// Most look-ups name the very texts the index was told (the same constants):
// their places are compared before their bytes.
bool SameText(std::string_view a, std::string_view b) {
  return (a.data() == b.data() && a.size() == b.size()) || a == b;
}

// Whether the key is prefix + number + suffix, compared in place: this runs for
// every line filed.
bool IsKeyOf(std::string_view key, std::string_view prefix, std::string_view number,
             std::string_view suffix) {
  // The lengths are compared first, so the offsets below cannot wrap or pass the key's end. With
  // "mail.account.account", "3" and ".server", the key must have 20 + 1 + 7 = 28 bytes, with the
  // number at 20 and the suffix at 21.
  return key.size() == prefix.size() + number.size() + suffix.size() &&
         HoldsAt(key, key.size() - suffix.size(), suffix) && HoldsAt(key, prefix.size(), number) &&
         HoldsAt(key, 0, prefix);
}

}  // namespace

// Looks at the newest line only, so it must run after each line filed. A place already taken is
// left alone, which keeps the first matching line.
void GroupIndex::NoteLast(Row& row) const {
  if (noted_.prefix.empty()) return;
  const LineStore::LineRef last = LineStore::LastOf(row.lines);
  for (std::size_t i = 0; i < std::size(row.noted); ++i) {
    if (!row.noted[i] && IsKeyOf(store_.KeyOf(last), noted_.prefix, row.key, noted_.suffixes[i])) {
      row.noted[i] = last;
      return;
    }
  }
}

// An index of 0 or 1 settles the look-up even if that noted line is null: the row then has no such
// line. A number spelled in another case than the row's key gives -1, since notes were matched
// against the row's own spelling.
int GroupIndex::NotedFor(const Row& row, std::string_view prefix, std::string_view number,
                         std::string_view suffix) const {
  if (noted_.prefix.empty() || !SameText(prefix, noted_.prefix) || number != row.key) return -1;
  for (std::size_t i = 0; i < std::size(noted_.suffixes); ++i) {
    if (SameText(suffix, noted_.suffixes[i])) return static_cast<int>(i);
  }
  return -1;
}

void GroupIndex::PrefetchLines(int row) const {
  const Row& at = RowAt(row);
  if (noted_.prefix.empty()) {
    LineStore::PrefetchFirst(at.lines);
    return;
  }
  for (const LineStore::LineRef line : at.noted) {
    if (line) LineStore::PrefetchRecord(line);
  }
}

void GroupIndex::PrefetchLineBytes(int row) const {
  const Row& at = RowAt(row);
  if (noted_.prefix.empty()) {
    LineStore::PrefetchFirstBytes(at.lines);
    return;
  }
  for (const LineStore::LineRef line : at.noted) LineStore::PrefetchBytes(line);
}

int GroupIndex::RowFor(std::string_view key) {
  if (lastRow_ >= 0 &&
      EqualsIgnoringAsciiCase(rows_[static_cast<std::size_t>(lastRow_)].key, key)) {
    return lastRow_;
  }
  // Growing moves the slots, so room is made before the probe that AddRow may fill.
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
  Row& at = rows_.at(static_cast<std::size_t>(row));
  store_.File(at.lines, line, entry);
  NoteLast(at);
}

void GroupIndex::AddOwnedLine(int row, std::string line) {
  Row& at = rows_.at(static_cast<std::size_t>(row));
  store_.Keep(at.lines, std::move(line));
  NoteLast(at);
}

std::string_view GroupIndex::FindValue(int row, std::string_view prefix, std::string_view number,
                                       std::string_view suffix) const {
  const Row& at = RowAt(row);
  if (const int noted = NotedFor(at, prefix, number, suffix); noted >= 0) {
    return store_.ValueOf(at.noted[noted]);
  }
  std::string_view value;
  store_.FindValues(at.lines, prefix, number, &suffix, &value, 1);
  return value;
}

GroupIndex::ValuePair GroupIndex::FindValues(int row, std::string_view prefix,
                                             std::string_view number, std::string_view firstSuffix,
                                             std::string_view secondSuffix) const {
  const Row& at = RowAt(row);
  const int first = NotedFor(at, prefix, number, firstSuffix);
  const int second = NotedFor(at, prefix, number, secondSuffix);
  // One walk yields both values, so a single noted suffix saves nothing and both are then searched
  // for.
  if (first >= 0 && second >= 0) {
    return {store_.ValueOf(at.noted[first]), store_.ValueOf(at.noted[second])};
  }
  const std::string_view suffixes[] = {firstSuffix, secondSuffix};
  std::string_view values[2];
  store_.FindValues(at.lines, prefix, number, suffixes, values, 2);
  return {values[0], values[1]};
}

void GroupIndex::Clear() {
  rows_.clear();
  keys_.Clear();
  store_.Clear();
  // A remembered row would make the next RowFor read past the emptied rows.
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
  // Growth at least doubles the capacity, so appending many small pieces does not move all rows
  // each time: with room for 100, needing 101 reserves 200.
  if (rowCount > rows_.capacity()) rows_.reserve(std::max(rowCount, rows_.capacity() * 2));
  // Room for every possible new key is made up front, so no probe in the loop is spoiled by a
  // rehash.
  keys_.MakeRoomFor(rowCount + 1);
  // Each row's slot lies far from the last: the slots are fetched a few rows
  // ahead, from the tags the later table holds.
  const std::vector<std::uint32_t> tags = later.keys_.TagsByRow(later.rows_.size());
  constexpr std::size_t kAhead = 16;
  for (std::size_t i = 0; i < later.rows_.size(); ++i) {
    if (i + kAhead < tags.size()) keys_.PrefetchTagHome(tags[i + kAhead]);
    Row& row = later.rows_[i];
    const KeyTable::Probe probe = keys_.FindTagged(
        row.key, tags[i],
        [this](std::uint32_t mine) -> std::string_view { return rows_[mine].key; });
    const int mine = keys_.RowAt(probe);
    if (mine < 0) {
      // A new row takes its chain and notes over unchanged, as its key keeps the spelling they
      // were matched with.
      AddRow(std::move(row.key), row, probe);
      continue;
    }
    Row& joined = rows_[static_cast<std::size_t>(mine)];
    LineStore::Join(joined.lines, row.lines);
    // The later lines were noted for the later key; spelled otherwise (ASCII
    // case), they are looked for again under this one.
    for (std::size_t k = 0; k < std::size(joined.noted) && !noted_.prefix.empty(); ++k) {
      // This index's lines come first, so a line noted here wins over the later one's.
      if (joined.noted[k]) continue;
      joined.noted[k] = row.key == joined.key
                            ? row.noted[k]
                            : store_.FindLine(row.lines, std::string(noted_.prefix) + joined.key +
                                                             std::string(noted_.suffixes[k]));
    }
  }
  lastRow_ = -1;
  later.Clear();
}

// Rows 1, 2, 3 with the names 3, 1, 3 become 3, 1, 2, and newRow is {1, 2, 0}: old row 0 went to
// 1, row 1 to 2, row 2 to 0.
void GroupIndex::PlaceFirst(const TextList& names) {
  std::vector<bool> placed(rows_.size(), false);
  LargeVector<std::uint32_t> newRow(rows_.size());
  LargeVector<Row> ordered;
  ordered.reserve(rows_.size());
  // The names' slots lie far apart: each is fetched a few names ahead.
  constexpr std::size_t kAhead = 16;
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (i + kAhead < names.size()) PrefetchKey(names[i + kAhead]);
    const int row = IndexOf(names[i]);
    // A placed row's key has been moved out, so a repeated name may find no row at all; either way
    // it is passed over.
    if (row < 0 || placed[static_cast<std::size_t>(row)]) continue;
    placed[static_cast<std::size_t>(row)] = true;
    newRow[static_cast<std::size_t>(row)] = static_cast<std::uint32_t>(ordered.size());
    ordered.push_back(std::move(rows_[static_cast<std::size_t>(row)]));
  }
  // No name found a row, so nothing was moved out and the rows stand as they were.
  if (ordered.empty()) return;
  for (std::size_t row = 0; row < rows_.size(); ++row) {
    if (placed[row]) continue;
    newRow[row] = static_cast<std::uint32_t>(ordered.size());
    ordered.push_back(std::move(rows_[row]));
  }
  rows_ = std::move(ordered);
  lastRow_ = -1;
  // Until this runs the slots still give the old row numbers, so no key may be looked up between
  // the swap of rows and here.
  keys_.Renumber(newRow);
}

}  // namespace quenmarch
