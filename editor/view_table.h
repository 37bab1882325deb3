#pragma once

// A fixed-size hash table from byte strings to row numbers, for the passes over
// every row at a load: one allocation for the whole table, where a node-based
// map allocates (and later frees) one node per key. The keys are views: their
// bytes must outlive the table. Keys compare byte for byte.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

namespace quenmarch {

class ViewTable {
 public:
  static constexpr std::uint32_t kNone = UINT32_MAX;

  // Room for `count` keys; more are never inserted.
  explicit ViewTable(std::size_t count) {
    std::size_t size = 16;
    while (size < count * 2) size *= 2;
    slots_.resize(size);
  }

  // The value filed under the key, kNone when there is none.
  std::uint32_t Find(std::string_view key) const {
    const Slot& slot = slots_[SlotOf(key)];
    return slot.value;
  }

  // Files the value under a new key and returns kNone; for a key already filed,
  // keeps the table as it is and returns the filed value.
  std::uint32_t Insert(std::string_view key, std::uint32_t value) {
    Slot& slot = slots_[SlotOf(key)];
    if (slot.value != kNone) return slot.value;
    slot = {key, value};
    return kNone;
  }

  // Puts a new value under a key already filed.
  void Replace(std::string_view key, std::uint32_t value) { slots_[SlotOf(key)].value = value; }

 private:
  struct Slot {
    std::string_view key;
    std::uint32_t value = kNone;
  };

  // The key's slot, or the free slot where it would go.
  std::size_t SlotOf(std::string_view key) const {
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t slot = std::hash<std::string_view>{}(key)&mask;; slot = (slot + 1) & mask) {
      if (slots_[slot].value == kNone || slots_[slot].key == key) return slot;
    }
  }

  std::vector<Slot> slots_;
};

}  // namespace quenmarch
