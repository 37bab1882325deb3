#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "prefs/key_table.h"
#include "prefs/line_store.h"
#include "prefs/pref_line.h"
#include "prefs/text_list.h"

namespace quenmarch {

// Number keys in order, each with the lines filed under it. No two keys are equal
// ignoring ASCII case; each stands as spelled in the first line that brought it.
// The rows keep their order; the key table (KeyTable) finds a key's row in
// constant time, the line store (LineStore) keeps each row's lines with their
// parsed keys and values, so loading stays linear in the size of the file and a
// look-up parses nothing.
//
// The index holds views: the bytes a line was filed from must outlive it, except
// for lines it was given to keep (AddOwnedLine). It can be moved, not copied. No
// const member writes anything: they may run on several threads at once.
class GroupIndex {
 public:
  // The two look-ups asked of nearly every row (an account's server and
  // identities, a server's name and host, an identity's name and address): the
  // row's first line whose key is `prefix`, the row's key and a suffix, byte
  // for byte, is noted as it is filed, so that FindValue(s) for them reads that
  // line alone and no other. Other look-ups walk the row's lines.
  struct NotedKeys {
    std::string_view prefix;
    std::string_view suffixes[2];
  };

  GroupIndex() = default;
  explicit GroupIndex(const NotedKeys& noted) : noted_(noted) {}
  GroupIndex(const GroupIndex&) = delete;
  GroupIndex& operator=(const GroupIndex&) = delete;
  GroupIndex(GroupIndex&&) noexcept = default;
  GroupIndex& operator=(GroupIndex&&) noexcept = default;
  ~GroupIndex() = default;

  int Count() const { return static_cast<int>(rows_.size()); }
  const std::string& KeyAt(int row) const { return rows_.at(static_cast<std::size_t>(row)).key; }
  // The row's lines, gathered from their chain on each call.
  LineGroup GroupAt(int row) const { return LineStore::Lines(RowAt(row).lines); }

  // The row whose key equals the text ignoring ASCII case, or -1.
  int IndexOf(std::string_view key) const;

  // The row of the key, appended as a new last row when the key is new.
  int RowFor(std::string_view key);
  // A hint that RowFor(key) or IndexOf(key) is to come: the hash slot where its
  // search starts is brought into the cache. It changes nothing.
  void PrefetchKey(std::string_view key) const { keys_.PrefetchHome(key); }

  // Files a line with its parsed entry at the end of the row's lines. The views
  // must outlive the index.
  void AddLine(int row, std::string_view line, PrefEntryView entry);
  // Files a line the index keeps; a line that is no entry is filed, never found.
  void AddOwnedLine(int row, std::string line);

  // The value of the row's first line whose key equals prefix + number + suffix
  // byte for byte (built from the parts, never as one text), else the empty text.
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

  // Hints that a FindValue(s) on the row is to come: the first brings its
  // first lines' records into the cache, the second, once they are in, those
  // lines' bytes. Issued over many rows before their look-ups, the waits for
  // memory overlap instead of following one another. They change nothing.
  void PrefetchLines(int row) const;
  void PrefetchLineBytes(int row) const;

  void Clear();

  // Every line of a piece of a file is filed: the memory its lines do not use
  // goes back (lines filed later still work, at the cost of a page fault).
  void FinishPiece() noexcept { store_.FinishPiece(); }

  // Takes over the rows of an index filled from the lines that follow this
  // one's: a key already here gets the other's lines after its own, a new key
  // becomes a new last row. The result is the index that filing every line here
  // would have given, and the other index is left empty. The lines the other
  // kept are kept here.
  void Append(GroupIndex&& later);
  // Room for `rows` rows in all, so that appending pieces grows nothing.
  void ReserveRows(std::size_t rows);

  // Puts the rows that the names find first, in the order of their first mention,
  // and leaves the others after them in their present order. A name that finds no
  // row, or a row already placed, is passed over. This is what moving each found
  // row to the count of placed rows gives, done in one pass.
  void PlaceFirst(const TextList& names);

 private:
  struct Row {
    std::string key;
    LineStore::Chain lines;
    // noted[i]: the first of the row's lines whose key is the prefix, `key` and
    // suffix i of NotedKeys, byte for byte; null where none is (or none noted).
    LineStore::LineRef noted[2];
  };
  const Row& RowAt(int row) const { return rows_.at(static_cast<std::size_t>(row)); }
  KeyTable::Probe Find(std::string_view key) const;
  void AddRow(std::string key, const Row& from, const KeyTable::Probe& probe);
  // Notes the row's last line where it is the first with a noted key.
  void NoteLast(Row& row) const;
  // Which noted key a look-up asks for: its index, or -1 to walk the lines.
  int NotedFor(const Row& row, std::string_view prefix, std::string_view number,
               std::string_view suffix) const;

  NotedKeys noted_;
  LargeVector<Row> rows_;
  KeyTable keys_;
  LineStore store_;
  int lastRow_ = -1;  // a file keeps a number's lines together
};

}  // namespace quenmarch
