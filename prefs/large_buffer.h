#pragma once

#include <cstddef>
#include <memory>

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

}  // namespace quenmarch
