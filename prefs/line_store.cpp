/*
 * Keeps filed preference lines in an arena, so that look-ups compare the stored places of keys and
 * values instead of parsing again. A line enters through File, already parsed, or through Keep,
 * which copies and parses it; both end in Append, which writes a record and links it to the
 * caller's chain. Look-ups walk a chain and turn each Piece back into text with Resolve. Stores
 * filled separately are merged by Adopt, which leaves the records at their addresses, and Join
 * then links their chains.
 */
#include "prefs/line_store.h"

#include <algorithm>
#include <new>
#include <stdexcept>

namespace quenmarch {

// Goes by addresses, not by equal bytes: for a line at address 1000 and a part of 5 bytes at 1012
// the piece is {12, 5}. A text outside the line goes to elsewhere_, and its index takes the place
// of the size.
LineStore::Piece LineStore::Place(std::string_view part, std::string_view line) {
  if (part.empty()) return {0, 0};
  const auto partAt = reinterpret_cast<std::uintptr_t>(part.data());
  const auto lineAt = reinterpret_cast<std::uintptr_t>(line.data());
  // The offset must stay below kNoEntry, the lower of the two reserved marks, or a real place
  // would read as a mark.
  if (partAt >= lineAt && partAt - lineAt + part.size() <= line.size() &&
      partAt - lineAt < kNoEntry && part.size() <= UINT32_MAX) {
    return {static_cast<std::uint32_t>(partAt - lineAt), static_cast<std::uint32_t>(part.size())};
  }
  if (elsewhere_.size() >= UINT32_MAX) throw std::length_error("too many texts in one index");
  elsewhere_.push_back(part);
  return {kElsewhere, static_cast<std::uint32_t>(elsewhere_.size() - 1)};
}

// The piece must not be kNoEntry: it would be taken as an offset, and substr throws for one past
// the end. Callers test for it first.
std::string_view LineStore::Resolve(Piece piece, std::string_view line) const {
  if (piece.at == kElsewhere) return elsewhere_[piece.size];
  return line.substr(piece.at, piece.size);
}

void LineStore::Append(Chain& chain, std::string_view line, Piece key, Piece value) {
  if (lastUsed_ == lastSize_) {
    // Blocks double from 40 KB, then jump to about 2 MB: a small file stays
    // small, a large one fills whole huge pages, and no block of one or two MB
    // takes a huge page it cannot fill.
    constexpr std::size_t kFirst = 1024;
    constexpr std::size_t kLargest = std::size_t{2} * 1024 * 1024 / sizeof(FiledLine);
    constexpr std::size_t kLargestDoubled = std::size_t{1024} * 1024 / sizeof(FiledLine);
    // With records of 40 bytes (64-bit) the blocks hold 1024, 2048, 4096, 8192, 16384 and then
    // 52428 lines: the next doubling, 32768, exceeds the 26214 that fit in 1 MiB.
    lastSize_ = blocks_.empty()                   ? kFirst
                : lastSize_ * 2 > kLargestDoubled ? kLargest
                                                  : lastSize_ * 2;
    blocks_.push_back(AllocateLargeArray<FiledLine>(lastSize_));
    lastUsed_ = 0;
  }
  FiledLine* filed = new (&blocks_.back()[lastUsed_++]) FiledLine{line, nullptr, key, value};
  if (chain.last == nullptr) {
    chain.first = filed;
  } else {
    chain.last->next = filed;
  }
  chain.last = filed;
  ++chain.count;
}

void LineStore::File(Chain& chain, std::string_view line, PrefEntryView entry) {
  const Piece key = Place(entry.key, line);
  const Piece value = Place(entry.value, line);
  Append(chain, line, key, value);
}

void LineStore::Keep(Chain& chain, std::string line) {
  const std::string_view kept = kept_.emplace_back(std::move(line));
  CollapsedItems collapsed;
  auto entry = ParsePrefLineView(kept, collapsed);
  if (!entry) {
    // A line that does not parse still joins the chain, so Lines returns it in its place.
    Append(chain, kept, Piece{kNoEntry, 0}, Piece{0, 0});
    return;
  }
  // `collapsed` ends with this call, so a text built there is copied first. The copy lies outside
  // the line, so Place files it in elsewhere_.
  if (PointsInto(entry->key, collapsed.key)) entry->key = kept_.emplace_back(collapsed.key);
  if (PointsInto(entry->value, collapsed.value)) entry->value = kept_.emplace_back(collapsed.value);
  File(chain, kept, *entry);
}

std::string_view LineStore::KeyOf(LineRef line) const {
  if (!line || line.line_->key.at == kNoEntry) return {};
  return Resolve(line.line_->key, line.line_->line);
}

std::string_view LineStore::ValueOf(LineRef line) const {
  if (!line || line.line_->key.at == kNoEntry) return {};
  return Resolve(line.line_->value, line.line_->line);
}

LineStore::LineRef LineStore::FindLine(const Chain& chain, std::string_view key) const {
  for (const FiledLine* line = chain.first; line != nullptr; line = line->next) {
    if (line->key.at == kNoEntry) continue;
    if (line->key.at != kElsewhere && line->key.size != key.size()) continue;
    if (Resolve(line->key, line->line) == key) return LineRef(line);
  }
  return {};
}

LineGroup LineStore::Lines(const Chain& chain) {
  LineGroup lines;
  lines.reserve(chain.count);
  for (const FiledLine* line = chain.first; line != nullptr; line = line->next) {
    lines.push_back(line->line);
  }
  return lines;
}

// Each bit of `missing` is a suffix still sought; three suffixes start it at binary 111. A match
// clears its bit, so the first line in file order wins over a later duplicate, and the walk ends
// when no bit is left.
void LineStore::FindValues(const Chain& chain, std::string_view prefix, std::string_view number,
                           const std::string_view* suffixes, std::string_view* values,
                           std::size_t count) const {
  const std::size_t stem = prefix.size() + number.size();
  std::uint32_t missing = count >= 32 ? UINT32_MAX : (std::uint32_t{1} << count) - 1;
  for (std::size_t i = 0; i < count; ++i) values[i] = {};
  for (const FiledLine* line = chain.first; line != nullptr && missing != 0; line = line->next) {
    if (line->key.at == kNoEntry) continue;
    // The key's size is stored, so most lines are passed over without reading
    // it; a key elsewhere keeps its index in `size`, so only its view can tell.
    bool mayBe = line->key.at == kElsewhere;
    for (std::size_t i = 0; i < count && !mayBe; ++i) {
      mayBe = (missing >> i & 1U) != 0 && line->key.size == stem + suffixes[i].size();
    }
    if (!mayBe) continue;
    // The size test has to come first: a key from elsewhere has not been measured yet, and substr
    // throws when its start lies past the end.
    const std::string_view key = Resolve(line->key, line->line);
    // The suffix differs most often, the prefix seldom.
    if (key.size() < stem || key.substr(prefix.size(), number.size()) != number ||
        key.substr(0, prefix.size()) != prefix) {
      continue;
    }
    for (std::size_t i = 0; i < count; ++i) {
      if ((missing >> i & 1U) != 0 && key.substr(stem) == suffixes[i]) {
        values[i] = Resolve(line->value, line->line);
        missing &= ~(std::uint32_t{1} << i);
        break;
      }
    }
  }
}

void LineStore::FinishPiece() noexcept {
  if (blocks_.empty()) return;
  GiveBackLargeTail(blocks_.back().get(), blocks_.back().get_deleter().bytes,
                    lastUsed_ * sizeof(FiledLine));
}

void LineStore::Adopt(LineStore&& later) {
  if (&later == this) return;
  if (later.elsewhere_.size() > UINT32_MAX - elsewhere_.size()) {
    throw std::length_error("too many texts in one index");
  }
  // The other's pieces elsewhere count from the end of this store's list. Rare
  // (items whose quotes collapsed): only then are its lines walked.
  if (!later.elsewhere_.empty()) {
    // With 3 texts already here, the other store's index 0 becomes 3. Only pieces marked
    // kElsewhere are shifted, since in the others `size` is a length.
    const auto shift = static_cast<std::uint32_t>(elsewhere_.size());
    for (std::size_t block = 0; block < later.blocks_.size(); ++block) {
      const std::size_t used = block + 1 == later.blocks_.size()
                                   ? later.lastUsed_
                                   : later.blocks_[block].get_deleter().bytes / sizeof(FiledLine);
      for (std::size_t line = 0; line < used; ++line) {
        FiledLine& filed = later.blocks_[block][line];
        if (filed.key.at == kElsewhere) filed.key.size += shift;
        if (filed.value.at == kElsewhere) filed.value.size += shift;
      }
    }
    elsewhere_.insert(elsewhere_.end(), later.elsewhere_.begin(), later.elsewhere_.end());
  }
  // An empty store has both counts at 0; taking them over would make the next Append double 0 and
  // allocate a block without records.
  if (!later.blocks_.empty()) {
    for (auto& block : later.blocks_) blocks_.push_back(std::move(block));
    lastUsed_ = later.lastUsed_;
    lastSize_ = later.lastSize_;
  }
  kept_.splice(kept_.end(), later.kept_);
  later.Clear();
}

// Only links change; no record is copied. Afterwards both chains end in the same record, so filing
// another line through `later` would lengthen the walk of `first` without raising its count.
void LineStore::Join(Chain& first, const Chain& later) {
  if (later.first == nullptr) return;
  if (first.last == nullptr) {
    first.first = later.first;
  } else {
    first.last->next = later.first;
  }
  first.last = later.last;
  first.count += later.count;
}

void LineStore::Clear() {
  blocks_.clear();
  lastUsed_ = 0;
  lastSize_ = 0;
  elsewhere_.clear();
  kept_.clear();
}

}  // namespace quenmarch
