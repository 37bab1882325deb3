#pragma once

#include <cstddef>
#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

namespace quenmarch {

// Memory for the few big buffers of a large file (its bytes, the filed lines).
// Where the system offers it, a buffer of some megabytes is mapped on its own and
// placed on huge pages: touching it costs one page fault per 2 MiB instead of one
// per 4 KiB (for a 40 MB profile that fault work weighs more than all the
// parsing), and freeing it gives the memory back to the system at once, so a
// Save that looks at a file twice does not hold both looks. The memory is left
// uninitialised. Throws std::bad_alloc.
void* AllocateLarge(std::size_t bytes);
void ReleaseLarge(void* memory, std::size_t bytes) noexcept;
// Gives the memory of a block past its first `usedBytes` back to the system
// while the block stays allocated: a huge page is taken whole at its first
// touch, so the unused end of a block would otherwise stay resident. Those
// bytes read as zero if touched again.
void GiveBackLargeTail(void* memory, std::size_t bytes, std::size_t usedBytes) noexcept;

struct FreeLarge {
  std::size_t bytes = 0;
  void operator()(void* memory) const noexcept { ReleaseLarge(memory, bytes); }
};

template <typename T>
using LargeArray = std::unique_ptr<T[], FreeLarge>;

// An array of `count` trivially constructible objects, not initialised.
template <typename T>
LargeArray<T> AllocateLargeArray(std::size_t count) {
  const std::size_t bytes = count * sizeof(T);
  return LargeArray<T>(static_cast<T*>(AllocateLarge(bytes)), FreeLarge{bytes});
}

// An allocator for the growing arrays of a large index (its rows, its hash
// slots): a block of kOwnMapping bytes or more comes from AllocateLarge and
// lies on huge pages, where 4 KiB pages cost a page fault each (tens of
// thousands for a file of 100,000 accounts, most of the time the index took
// beside its parsing); a smaller one comes from the heap.
template <typename T>
struct LargeAllocator {
  using value_type = T;
  LargeAllocator() = default;
  template <typename U>
  explicit LargeAllocator(const LargeAllocator<U>&) noexcept {}
  T* allocate(std::size_t count) {
    const std::size_t bytes = count * sizeof(T);
    if (bytes >= kOwnMapping) return static_cast<T*>(AllocateLarge(bytes));
    if (void* memory = std::malloc(bytes == 0 ? 1 : bytes)) return static_cast<T*>(memory);
    throw std::bad_alloc();
  }
  void deallocate(T* memory, std::size_t count) noexcept {
    const std::size_t bytes = count * sizeof(T);
    if (bytes >= kOwnMapping) {
      ReleaseLarge(memory, bytes);
    } else {
      std::free(memory);
    }
  }
  // Below this a block comes from the heap: a fresh huge page costs more to
  // fault in than the few hundred small pages of a block of a megabyte or two,
  // which the heap most often has at hand.
  static constexpr std::size_t kOwnMapping = std::size_t{4} * 1024 * 1024;
  template <typename U>
  bool operator==(const LargeAllocator<U>&) const noexcept {
    return true;
  }
};

template <typename T>
using LargeVector = std::vector<T, LargeAllocator<T>>;

}  // namespace quenmarch
