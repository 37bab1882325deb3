#pragma once

#include <cstddef>
#include <cstdlib>
#include <memory>

namespace quenmarch {

// Memory for the few big buffers of a large file (its bytes, the filed lines).
// Where the system offers it, a buffer of some megabytes is placed on huge
// pages, so touching it costs one page fault per 2 MiB instead of one per 4 KiB:
// for a 40 MB profile that fault work weighs more than all the parsing. The
// memory is left uninitialised. Throws std::bad_alloc.
void* AllocateLarge(std::size_t bytes);

struct FreeLarge {
  void operator()(void* memory) const noexcept { std::free(memory); }
};

template <typename T>
using LargeArray = std::unique_ptr<T[], FreeLarge>;

// An array of `count` trivially constructible objects, not initialised.
template <typename T>
LargeArray<T> AllocateLargeArray(std::size_t count) {
  return LargeArray<T>(static_cast<T*>(AllocateLarge(count * sizeof(T))));
}

}  // namespace quenmarch
