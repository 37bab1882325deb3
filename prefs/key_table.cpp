#include "prefs/key_table.h"

#include "prefs/text_list.h"

namespace quenmarch {
namespace {

// FNV-1a over the folded bytes, so keys equal ignoring ASCII case hash alike,
// then spread so the top bits depend on every byte.
std::uint64_t FoldedHash(std::string_view key) {
  std::uint64_t hash = 14695981039346656037ull;
  for (const char c : key) {
    hash ^= static_cast<unsigned char>(FoldAsciiLetter(c));
    hash *= 1099511628211ull;
  }
  return hash * 0x9E3779B97F4A7C15ull;
}

}  // namespace

std::uint32_t KeyTable::TagOf(std::string_view key) {
  return static_cast<std::uint32_t>(FoldedHash(key) >> 32);
}

void KeyTable::MakeRoomFor(std::size_t keys) {
  std::size_t slotCount = slots_.empty() ? 16 : slots_.size();
  while (keys * 2 > slotCount) slotCount *= 2;
  if (slotCount != slots_.size()) Rehash(slotCount);
}

void KeyTable::Renumber(const LargeVector<std::uint32_t>& newRow) {
  // The keys keep their slots; only the rows they point to change.
  for (std::uint64_t& entry : slots_) {
    if (entry != 0) {
      entry = (entry & ~std::uint64_t{UINT32_MAX}) |
              (newRow[static_cast<std::uint32_t>(entry) - 1] + std::uint64_t{1});
    }
  }
}

std::vector<std::uint32_t> KeyTable::TagsByRow(std::size_t rows) const {
  std::vector<std::uint32_t> tags(rows, 0);
  for (const std::uint64_t entry : slots_) {
    const std::uint32_t row = static_cast<std::uint32_t>(entry);
    if (entry != 0 && row <= rows) tags[row - 1] = static_cast<std::uint32_t>(entry >> 32);
  }
  return tags;
}

void KeyTable::Clear() {
  slots_.clear();
  slotShift_ = 32;
}

void KeyTable::Rehash(std::size_t slotCount) {
  LargeVector<std::uint64_t> old(slotCount, 0);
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
