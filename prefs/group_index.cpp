#include "prefs/group_index.h"

#include <algorithm>
#include <new>
#include <stdexcept>

namespace quenmarch {

namespace {

char FoldAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// FNV-1a over the folded bytes, so keys equal ignoring ASCII case hash alike,
// then spread so the top bits depend on every byte.
std::uint64_t FoldedHash(std::string_view key) {
  std::uint64_t hash = 14695981039346656037ull;
  for (const char c : key) {
    hash ^= static_cast<unsigned char>(FoldAscii(c));
    hash *= 1099511628211ull;
  }
  return hash * 0x9E3779B97F4A7C15ull;
}

bool StartsWith(std::string_view text, std::string_view prefix) {
  return text.substr(0, prefix.size()) == prefix;
}

}  // namespace

LineGroup GroupIndex::GroupAt(int row) const {
  const Row& r = rows_.at(static_cast<std::size_t>(row));
  LineGroup lines;
  lines.reserve(r.count);
  for (const FiledLine* line = r.first; line != nullptr; line = line->next) {
    lines.push_back(line->line);
  }
  return lines;
}

std::uint32_t GroupIndex::TagOf(std::string_view key) {
  return static_cast<std::uint32_t>(FoldedHash(key) >> 32);
}

std::size_t GroupIndex::SlotOf(std::string_view key, std::uint32_t tag) const {
  const std::size_t mask = slots_.size() - 1;
  for (std::size_t slot = HomeOf(tag);; slot = (slot + 1) & mask) {
    const std::uint64_t entry = slots_[slot];
    if (entry == 0) return slot;
    if (static_cast<std::uint32_t>(entry >> 32) == tag &&
        EqualsIgnoringAsciiCase(rows_[static_cast<std::uint32_t>(entry) - 1].key, key)) {
      return slot;
    }
  }
}

int GroupIndex::IndexOf(std::string_view key) const {
  if (slots_.empty()) return -1;
  const std::uint32_t row = static_cast<std::uint32_t>(slots_[SlotOf(key, TagOf(key))]);
  return static_cast<int>(row) - 1;
}

int GroupIndex::RowFor(std::string_view key) {
  if (lastRow_ >= 0 &&
      EqualsIgnoringAsciiCase(rows_[static_cast<std::size_t>(lastRow_)].key, key)) {
    return lastRow_;
  }
  if ((rows_.size() + 1) * 2 > slots_.size()) Rehash(slots_.empty() ? 16 : slots_.size() * 2);
  const std::uint32_t tag = TagOf(key);
  const std::size_t slot = SlotOf(key, tag);
  if (slots_[slot] != 0) {
    lastRow_ = static_cast<int>(static_cast<std::uint32_t>(slots_[slot])) - 1;
    return lastRow_;
  }
  if (rows_.size() >= static_cast<std::size_t>(INT32_MAX)) {
    throw std::length_error("too many groups in one index");
  }
  rows_.push_back(Row{std::string(key), nullptr, nullptr, 0});
  slots_[slot] = (std::uint64_t{tag} << 32) | rows_.size();
  lastRow_ = static_cast<int>(rows_.size() - 1);
  return lastRow_;
}

GroupIndex::Piece GroupIndex::Place(std::string_view part, std::string_view line) {
  if (part.empty()) return {0, 0};
  const auto partAt = reinterpret_cast<std::uintptr_t>(part.data());
  const auto lineAt = reinterpret_cast<std::uintptr_t>(line.data());
  if (partAt >= lineAt && partAt - lineAt + part.size() <= line.size() &&
      partAt - lineAt < kNoEntry && part.size() <= UINT32_MAX) {
    return {static_cast<std::uint32_t>(partAt - lineAt), static_cast<std::uint32_t>(part.size())};
  }
  if (elsewhere_.size() >= UINT32_MAX) throw std::length_error("too many texts in one index");
  elsewhere_.push_back(part);
  return {kElsewhere, static_cast<std::uint32_t>(elsewhere_.size() - 1)};
}

std::string_view GroupIndex::Resolve(Piece piece, std::string_view line) const {
  if (piece.at == kElsewhere) return elsewhere_[piece.size];
  return line.substr(piece.at, piece.size);
}

void GroupIndex::Append(int row, std::string_view line, Piece key, Piece value) {
  Row& r = rows_.at(static_cast<std::size_t>(row));  // a caller's bad row throws
  if (lastChunkUsed_ == lastChunkSize_) {
    // Chunks double from 40 KB, then jump to about 2 MB: a small file stays
    // small, a large one fills whole huge pages, and no chunk of one or two MB
    // takes a huge page it cannot fill.
    constexpr std::size_t kFirst = 1024;
    constexpr std::size_t kLargest = std::size_t{2} * 1024 * 1024 / sizeof(FiledLine);
    constexpr std::size_t kLargestDoubled = std::size_t{1024} * 1024 / sizeof(FiledLine);
    lastChunkSize_ = chunks_.empty()                        ? kFirst
                     : lastChunkSize_ * 2 > kLargestDoubled ? kLargest
                                                            : lastChunkSize_ * 2;
    chunks_.push_back(AllocateLargeArray<FiledLine>(lastChunkSize_));
    lastChunkUsed_ = 0;
  }
  FiledLine* filed = new (&chunks_.back()[lastChunkUsed_++]) FiledLine{line, nullptr, key, value};
  if (r.last == nullptr) {
    r.first = filed;
  } else {
    r.last->next = filed;
  }
  r.last = filed;
  ++r.count;
}

void GroupIndex::AddLine(int row, std::string_view line, PrefEntryView entry) {
  const Piece key = Place(entry.key, line);
  const Piece value = Place(entry.value, line);
  Append(row, line, key, value);
}

void GroupIndex::AddOwnedLine(int row, std::string line) {
  const std::string_view kept = ownedTexts_.emplace_back(std::move(line));
  CollapsedItems collapsed;
  auto entry = ParsePrefLineView(kept, collapsed);
  if (!entry) {
    Append(row, kept, Piece{kNoEntry, 0}, Piece{0, 0});
    return;
  }
  if (PointsInto(entry->key, collapsed.key)) entry->key = ownedTexts_.emplace_back(collapsed.key);
  if (PointsInto(entry->value, collapsed.value)) {
    entry->value = ownedTexts_.emplace_back(collapsed.value);
  }
  AddLine(row, kept, *entry);
}

template <typename Matches>
std::string_view GroupIndex::FirstValue(int row, std::size_t keySize, Matches&& matches) const {
  const Row& r = rows_.at(static_cast<std::size_t>(row));
  for (const FiledLine* line = r.first; line != nullptr; line = line->next) {
    // The key's size is stored, so most lines are passed over without reading it.
    if (line->key.at != kNoEntry && MayHaveSize(line->key, keySize) &&
        matches(Resolve(line->key, line->line))) {
      return Resolve(line->value, line->line);
    }
  }
  return {};
}

std::string_view GroupIndex::FindValue(int row, std::string_view wantedKey) const {
  return FirstValue(row, wantedKey.size(),
                    [wantedKey](std::string_view key) { return key == wantedKey; });
}

std::string_view GroupIndex::FindValue(int row, std::string_view prefix, std::string_view number,
                                       std::string_view suffix) const {
  const std::size_t size = prefix.size() + number.size() + suffix.size();
  return FirstValue(row, size, [&](std::string_view key) {
    // The suffix differs most often, the prefix seldom.
    return key.size() == size && key.substr(prefix.size() + number.size()) == suffix &&
           key.substr(prefix.size(), number.size()) == number && StartsWith(key, prefix);
  });
}

GroupIndex::ValuePair GroupIndex::FindValues(int row, std::string_view prefix,
                                             std::string_view number, std::string_view firstSuffix,
                                             std::string_view secondSuffix) const {
  const Row& r = rows_.at(static_cast<std::size_t>(row));
  const std::size_t stem = prefix.size() + number.size();
  ValuePair values;
  bool foundFirst = false;
  bool foundSecond = false;
  for (const FiledLine* line = r.first; line != nullptr; line = line->next) {
    if (line->key.at == kNoEntry) continue;
    // The key's size is stored, so most lines are passed over without reading it.
    const bool mayBeFirst = !foundFirst && MayHaveSize(line->key, stem + firstSuffix.size());
    const bool mayBeSecond = !foundSecond && MayHaveSize(line->key, stem + secondSuffix.size());
    if (!mayBeFirst && !mayBeSecond) continue;
    const std::string_view key = Resolve(line->key, line->line);
    if (key.substr(prefix.size(), number.size()) != number || !StartsWith(key, prefix)) continue;
    if (mayBeFirst && key.substr(stem) == firstSuffix) {
      values.first = Resolve(line->value, line->line);
      foundFirst = true;
    } else if (mayBeSecond && key.substr(stem) == secondSuffix) {
      values.second = Resolve(line->value, line->line);
      foundSecond = true;
    }
    if (foundFirst && foundSecond) break;
  }
  return values;
}

void GroupIndex::Clear() {
  rows_.clear();
  chunks_.clear();
  lastChunkUsed_ = 0;
  lastChunkSize_ = 0;
  elsewhere_.clear();
  slots_.clear();
  lastRow_ = -1;
  ownedTexts_.clear();
}

void GroupIndex::GiveBackUnusedSpace() noexcept {
  if (chunks_.empty()) return;
  GiveBackLargeTail(chunks_.back().get(), chunks_.back().get_deleter().bytes,
                    lastChunkUsed_ * sizeof(FiledLine));
}

void GroupIndex::Append(GroupIndex&& later) {
  if (&later == this) return;
  if (later.elsewhere_.size() > UINT32_MAX - elsewhere_.size()) {
    throw std::length_error("too many texts in one index");
  }
  // The other's pieces elsewhere count from the end of this index's list. Rare
  // (items whose quotes collapsed): only then are its lines walked.
  if (!later.elsewhere_.empty()) {
    const auto shift = static_cast<std::uint32_t>(elsewhere_.size());
    for (std::size_t chunk = 0; chunk < later.chunks_.size(); ++chunk) {
      const std::size_t used = chunk + 1 == later.chunks_.size()
                                   ? later.lastChunkUsed_
                                   : later.chunks_[chunk].get_deleter().bytes / sizeof(FiledLine);
      for (std::size_t line = 0; line < used; ++line) {
        FiledLine& filed = later.chunks_[chunk][line];
        if (filed.key.at == kElsewhere) filed.key.size += shift;
        if (filed.value.at == kElsewhere) filed.value.size += shift;
      }
    }
    elsewhere_.insert(elsewhere_.end(), later.elsewhere_.begin(), later.elsewhere_.end());
  }
  const std::size_t rowCount = rows_.size() + later.rows_.size();
  if (rowCount > rows_.capacity()) rows_.reserve(std::max(rowCount, rows_.capacity() * 2));
  std::size_t slotCount = slots_.empty() ? 16 : slots_.size();
  while ((rowCount + 1) * 2 > slotCount) slotCount *= 2;
  if (slotCount != slots_.size()) Rehash(slotCount);
  for (Row& row : later.rows_) {
    const std::uint32_t tag = TagOf(row.key);
    const std::size_t slot = SlotOf(row.key, tag);
    if (slots_[slot] == 0) {
      if (rows_.size() >= static_cast<std::size_t>(INT32_MAX)) {
        throw std::length_error("too many groups in one index");
      }
      rows_.push_back(Row{std::move(row.key), row.first, row.last, row.count});
      slots_[slot] = (std::uint64_t{tag} << 32) | rows_.size();
      continue;
    }
    Row& mine = rows_[static_cast<std::uint32_t>(slots_[slot]) - 1];
    if (row.first == nullptr) continue;
    if (mine.last == nullptr) {
      mine.first = row.first;
    } else {
      mine.last->next = row.first;
    }
    mine.last = row.last;
    mine.count += row.count;
  }
  if (!later.chunks_.empty()) {
    for (auto& chunk : later.chunks_) chunks_.push_back(std::move(chunk));
    lastChunkUsed_ = later.lastChunkUsed_;
    lastChunkSize_ = later.lastChunkSize_;
  }
  ownedTexts_.splice(ownedTexts_.end(), later.ownedTexts_);
  lastRow_ = -1;
  later.Clear();
}

void GroupIndex::PlaceFirst(const TextList& names) {
  std::vector<bool> placed(rows_.size(), false);
  std::vector<std::uint32_t> newRow(rows_.size());  // + 1, as the slots hold it
  std::vector<Row> ordered;
  ordered.reserve(rows_.size());
  for (const auto& name : names) {
    const int row = IndexOf(name);
    if (row < 0 || placed[static_cast<std::size_t>(row)]) continue;
    placed[static_cast<std::size_t>(row)] = true;
    ordered.push_back(std::move(rows_[static_cast<std::size_t>(row)]));
    newRow[static_cast<std::size_t>(row)] = static_cast<std::uint32_t>(ordered.size());
  }
  if (ordered.empty()) return;
  for (std::size_t row = 0; row < rows_.size(); ++row) {
    if (placed[row]) continue;
    ordered.push_back(std::move(rows_[row]));
    newRow[row] = static_cast<std::uint32_t>(ordered.size());
  }
  rows_ = std::move(ordered);
  lastRow_ = -1;
  // The keys keep their slots; only the rows they point to change.
  for (std::uint64_t& entry : slots_) {
    if (entry != 0) {
      entry = (entry & ~std::uint64_t{UINT32_MAX}) | newRow[static_cast<std::uint32_t>(entry) - 1];
    }
  }
}

void GroupIndex::Rehash(std::size_t slotCount) {
  std::vector<std::uint64_t> old(slotCount, 0);
  old.swap(slots_);
  slotShift_ = 32;
  for (std::size_t count = slotCount; count > 1; count >>= 1) --slotShift_;
  const std::size_t mask = slotCount - 1;
  for (const std::uint64_t entry : old) {
    if (entry == 0) continue;
    std::size_t slot = HomeOf(static_cast<std::uint32_t>(entry >> 32));
    while (slots_[slot] != 0) slot = (slot + 1) & mask;
    slots_[slot] = entry;
  }
}

}  // namespace quenmarch
