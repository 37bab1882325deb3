#pragma once

// The line store of a GroupIndex: every filed line with the places of its
// parsed key and value, in an arena of blocks, chained per row in file order,
// so that a look-up compares stored keys and parses nothing.
//
// Invariants:
// - a block never moves and is freed whole: a filed line keeps its address
//   for the store's life (the chains hold addresses), and FiledLine is
//   trivially destructible;
// - every block but the last is full; the last holds lastUsed_ of lastSize_;
// - a key or a value is a Piece: a place inside its own line, or, for a text
//   that lies elsewhere (an item whose doubled quotes collapsed), kElsewhere
//   with its index in elsewhere_; a line that is no entry has the key kNoEntry
//   and is filed but never found;
// - a chain links `count` lines from `first` to `last` through `next`;
// - the lines the store keeps (and their collapsed items) live in kept_, a
//   list, so that adopting another store's moves them without their bytes;
// - a finished piece's last block holds no memory past its used lines.

#include <cstddef>
#include <cstdint>
#include <list>
#include <string>
#include <string_view>
#include <vector>

#include "prefs/large_buffer.h"
#include "prefs/pref_line.h"

namespace quenmarch {

// The trimmed entry lines of one account, server or identity number, in file
// order. The lines are views into the bytes the index was filled from.
using LineGroup = std::vector<std::string_view>;

class LineStore {
  struct FiledLine;

 public:
  // One row's lines. Copied freely; the lines stay in the store.
  struct Chain {
    FiledLine* first = nullptr;
    FiledLine* last = nullptr;
    std::size_t count = 0;
  };

  // A filed line, for a look-up that knows it. Null names no line.
  class LineRef {
   public:
    LineRef() = default;
    explicit operator bool() const { return line_ != nullptr; }

   private:
    friend class LineStore;
    explicit LineRef(const FiledLine* line) : line_(line) {}
    const FiledLine* line_ = nullptr;
  };

  // Files a line with its parsed entry at the end of a chain. The views must
  // outlive the store.
  void File(Chain& chain, std::string_view line, PrefEntryView entry);
  // Files a copy of the line that the store keeps; it is parsed here.
  void Keep(Chain& chain, std::string line);
  // The chain's last line, its key and its value (empty for a line that is no
  // entry, which has no key).
  static LineRef LastOf(const Chain& chain) { return LineRef(chain.last); }
  std::string_view KeyOf(LineRef line) const;
  std::string_view ValueOf(LineRef line) const;
  // The chain's first line whose key is the text; null when there is none.
  LineRef FindLine(const Chain& chain, std::string_view key) const;
  // Hints for a look-up of a known line: its record, then its bytes.
  static void PrefetchRecord(LineRef line) { __builtin_prefetch(line.line_); }
  static void PrefetchBytes(LineRef line) {
    if (line) __builtin_prefetch(line.line_->line.data() + line.line_->value.at);
  }

  // The chain's lines, in file order.
  static LineGroup Lines(const Chain& chain);

  // The values of the chain's first lines whose keys are prefix + number +
  // suffix, byte for byte, for each of `count` (at most 32) suffixes, in one
  // walk; the empty text where there is none.
  void FindValues(const Chain& chain, std::string_view prefix, std::string_view number,
                  const std::string_view* suffixes, std::string_view* values,
                  std::size_t count) const;

  // Hints for a walk to come, the second once the first has brought the chain's
  // first lines in: their records, then their bytes (and those of the line
  // after, most often the chain's next). They change nothing.
  static void PrefetchFirst(const Chain& chain) { __builtin_prefetch(chain.first); }
  static void PrefetchFirstBytes(const Chain& chain) {
    if (chain.first == nullptr) return;
    __builtin_prefetch(chain.first->line.data());
    __builtin_prefetch(chain.first->line.data() + chain.first->line.size());
    __builtin_prefetch(chain.first->next);
  }

  // A piece is filed: the memory of the last block past its used lines goes
  // back (lines filed later still work, at the cost of a page fault).
  void FinishPiece() noexcept;

  // Takes over the lines of a store filled after this one; `later`'s chains
  // stay valid and now point into this store. `later` is left empty.
  void Adopt(LineStore&& later);
  // Puts a later chain's lines after the first's.
  static void Join(Chain& first, const Chain& later);

  void Clear();

 private:
  struct Piece {
    std::uint32_t at;
    std::uint32_t size;
  };
  static constexpr std::uint32_t kElsewhere = UINT32_MAX;
  static constexpr std::uint32_t kNoEntry = UINT32_MAX - 1;
  struct FiledLine {
    std::string_view line;
    FiledLine* next;
    Piece key;
    Piece value;
  };

  Piece Place(std::string_view part, std::string_view line);
  std::string_view Resolve(Piece piece, std::string_view line) const;
  void Append(Chain& chain, std::string_view line, Piece key, Piece value);

  std::vector<LargeArray<FiledLine>> blocks_;
  std::size_t lastUsed_ = 0;
  std::size_t lastSize_ = 0;
  std::vector<std::string_view> elsewhere_;
  std::list<std::string> kept_;
};

}  // namespace quenmarch
