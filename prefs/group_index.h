#pragma once

#include <cstdint>
#include <list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "prefs/large_buffer.h"
#include "prefs/pref_line.h"
#include "prefs/text_list.h"

namespace quenmarch {

// The trimmed entry lines of one account, server or identity number, in file
// order. The lines are views into the bytes the index was filled from.
using LineGroup = std::vector<std::string_view>;

// Number keys in order, each with the lines filed under it. No two keys are equal
// ignoring ASCII case; each stands as spelled in the first line that brought it.
// Every filed line keeps its parsed key and value, so a look-up compares stored
// keys and parses nothing. The rows keep their order; a hash on the folded key
// makes the look-up constant-time, so loading stays linear in the size of the file.
//
// The index holds views: the bytes a line was filed from must outlive it, except
// for lines it was given to keep (AddOwnedLine). It can be moved, not copied.
class GroupIndex {
 public:
  GroupIndex() = default;
  GroupIndex(const GroupIndex&) = delete;
  GroupIndex& operator=(const GroupIndex&) = delete;
  GroupIndex(GroupIndex&&) noexcept = default;
  GroupIndex& operator=(GroupIndex&&) noexcept = default;
  ~GroupIndex() = default;

  int Count() const { return static_cast<int>(rows_.size()); }
  const std::string& KeyAt(int row) const { return rows_.at(static_cast<std::size_t>(row)).key; }
  // The row's lines, gathered from their chain on each call: a look-up never
  // writes, so any number of threads may call the const members at once.
  LineGroup GroupAt(int row) const;

  // The row whose key equals the text ignoring ASCII case, or -1.
  int IndexOf(std::string_view key) const;

  // The row of the key, appended as a new last row when the key is new.
  int RowFor(std::string_view key);

  // What GroupFor gives: appends lines to one row, each kept by the index, so a
  // caller may pass a temporary. Spelled like the container it stands in for.
  class KeptLineAppender {
   public:
    void push_back(std::string line) { index_->AddOwnedLine(row_, std::move(line)); }

   private:
    friend class GroupIndex;
    KeptLineAppender(GroupIndex& index, int row) : index_(&index), row_(row) {}
    GroupIndex* index_;
    int row_;
  };
  // RowFor, then an appender for its lines.
  KeptLineAppender GroupFor(std::string_view key) { return {*this, RowFor(key)}; }

  // Files a line with its parsed entry at the end of the row's lines. The views
  // must outlive the index.
  void AddLine(int row, std::string_view line, PrefEntryView entry);
  // Files a line the index keeps; a line that is no entry is filed, never found.
  void AddOwnedLine(int row, std::string line);

  // The value of the row's first line whose key equals the wanted key byte for
  // byte, else the empty text. The second form compares against prefix + number
  // + suffix without building that key.
  std::string_view FindValue(int row, std::string_view wantedKey) const;
  std::string_view FindValue(int row, std::string_view prefix, std::string_view number,
                             std::string_view suffix) const;

  // Both values of FindValue(row, prefix, number, suffix) for two suffixes, in
  // one walk over the row's lines.
  struct ValuePair {
    std::string_view first;
    std::string_view second;
  };
  ValuePair FindValues(int row, std::string_view prefix, std::string_view number,
                       std::string_view firstSuffix, std::string_view secondSuffix) const;

  void Clear();

  // Gives back the memory of the filed lines' last block beyond what is used.
  // For an index that is complete: lines filed later still work, at the cost of
  // a page fault.
  void GiveBackUnusedSpace() noexcept;

  // Takes over the rows of an index filled from the lines that follow this
  // one's: a key already here gets the other's lines after its own, a new key
  // becomes a new last row. The result is the index that filing every line here
  // would have given, and the other index is left empty. The lines the other
  // kept are kept here.
  void Append(GroupIndex&& later);

  // Puts the rows that the names find first, in the order of their first mention,
  // and leaves the others after them in their present order. A name that finds no
  // row, or a row already placed, is passed over. This is what moving each found
  // row to the count of placed rows gives, done in one pass.
  void PlaceFirst(const TextList& names);

 private:
  // A key or value as a place inside its line; one that lies elsewhere (an item
  // whose quotes collapsed) is a view in elsewhere_.
  struct Piece {
    std::uint32_t at;
    std::uint32_t size;
  };
  static constexpr std::uint32_t kElsewhere = UINT32_MAX;
  static constexpr std::uint32_t kNoEntry = UINT32_MAX - 1;

  // One filed line; the lines of a row are chained in file order. The store
  // grows by chunks and never moves a line, so the chain can hold addresses.
  // Trivially destructible: a chunk is freed without destroying its lines.
  struct FiledLine {
    std::string_view line;
    const FiledLine* next;
    Piece key;
    Piece value;
  };
  struct Row {
    std::string key;
    FiledLine* first = nullptr;
    FiledLine* last = nullptr;
    std::size_t count = 0;
  };

  // A piece elsewhere keeps its index in `size`, so only its view can tell.
  static bool MayHaveSize(Piece piece, std::size_t size) {
    return piece.at == kElsewhere || piece.size == size;
  }
  Piece Place(std::string_view part, std::string_view line);
  std::string_view Resolve(Piece piece, std::string_view line) const;
  void Append(int row, std::string_view line, Piece key, Piece value);
  template <typename Matches>
  std::string_view FirstValue(int row, std::size_t keySize, Matches&& matches) const;
  // A slot holds the hash's top 32 bits above row + 1; 0 is a free slot. The
  // top bits also pick the slot, so a probe reads a row only when the bits agree
  // and a growing table is rebuilt from the slots alone.
  static std::uint32_t TagOf(std::string_view key);
  std::size_t HomeOf(std::uint32_t tag) const { return tag >> slotShift_; }
  std::size_t SlotOf(std::string_view key, std::uint32_t tag) const;
  void Rehash(std::size_t slotCount);

  std::vector<Row> rows_;
  std::vector<LargeArray<FiledLine>> chunks_;
  std::size_t lastChunkUsed_ = 0;
  std::size_t lastChunkSize_ = 0;
  std::vector<std::string_view> elsewhere_;
  std::vector<std::uint64_t> slots_;   // open addressing, see TagOf
  int slotShift_ = 32;                 // the tag's top bits pick the slot
  int lastRow_ = -1;                   // a file keeps a number's lines together
  std::list<std::string> ownedTexts_;  // a list: Append moves them, not their bytes
};

}  // namespace quenmarch
