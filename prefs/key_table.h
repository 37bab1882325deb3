#pragma once

// The key table of a GroupIndex: finds the row of a number key, ignoring ASCII
// case, in constant time, so that filing a file's lines stays linear.
//
// Invariants:
// - the slot count is a power of two, more than twice the keys filed, so that
//   a probe always meets a free slot;
// - a free slot holds 0; a used one holds the key's tag (the top 32 bits of a
//   hash of its ASCII-folded bytes) above its row + 1;
// - a key stands at the slot its tag's top bits pick (its home) or after it,
//   with no free slot in between (linear probing): the table grows from the
//   slots alone, and a probe reads a row's key only when the tags agree;
// - no two keys filed are equal ignoring ASCII case.

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "prefs/large_buffer.h"
#include "prefs/text_list.h"

namespace quenmarch {

class KeyTable {
 public:
  struct Probe {
    std::size_t slot;
    std::uint32_t tag;
  };

  // Where the key stands, or the free slot where it would go; `keyOf(row)`
  // gives a filed row's key.
  template <typename KeyOf>
  Probe Find(std::string_view key, const KeyOf& keyOf) const {
    return FindTagged(key, TagOf(key), keyOf);
  }
  // The same for a key whose tag is known (another table's, see TagsByRow).
  template <typename KeyOf>
  Probe FindTagged(std::string_view key, std::uint32_t tag, const KeyOf& keyOf) const {
    if (slots_.empty()) return {0, tag};
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t slot = HomeOf(tag);; slot = (slot + 1) & mask) {
      const std::uint64_t entry = slots_[slot];
      if (entry == 0) return {slot, tag};
      if (static_cast<std::uint32_t>(entry >> 32) == tag &&
          EqualsIgnoringAsciiCase(keyOf(static_cast<std::uint32_t>(entry) - 1), key)) {
        return {slot, tag};
      }
    }
  }

  // The row a probe found, -1 for a free slot (or an empty table).
  int RowAt(const Probe& probe) const {
    if (slots_.empty()) return -1;
    return static_cast<int>(static_cast<std::uint32_t>(slots_[probe.slot])) - 1;
  }
  // A hint that the key is to be found: its home slot is brought into the
  // cache. It changes nothing.
  void PrefetchHome(std::string_view key) const {
    if (!slots_.empty()) __builtin_prefetch(&slots_[HomeOf(TagOf(key))]);
  }

  void PrefetchTagHome(std::uint32_t tag) const {
    if (!slots_.empty()) __builtin_prefetch(&slots_[HomeOf(tag)]);
  }
  // The tag of each of the first `rows` rows, read from the slots: a table
  // joined into another is not hashed again.
  std::vector<std::uint32_t> TagsByRow(std::size_t rows) const;

  // Files a new key's row at the free slot a probe found.
  void Fill(const Probe& probe, std::size_t row) {
    slots_[probe.slot] = (std::uint64_t{probe.tag} << 32) | (row + 1);
  }

  // Room for `keys` keys; probes made before it no longer hold.
  void MakeRoomFor(std::size_t keys);
  // After the rows were put in another order: newRow[row] is where row went.
  void Renumber(const LargeVector<std::uint32_t>& newRow);
  void Clear();

 private:
  static std::uint32_t TagOf(std::string_view key);
  std::size_t HomeOf(std::uint32_t tag) const { return tag >> slotShift_; }
  void Rehash(std::size_t slotCount);

  LargeVector<std::uint64_t> slots_;
  int slotShift_ = 32;  // the tag's top bits pick the home slot
};

}  // namespace quenmarch
