#include <sys/mman.h>

#include <new>

#include "prefs/large_buffer.h"

namespace quenmarch {

void* AllocateLarge(std::size_t bytes) {
  constexpr std::size_t kHugePage = std::size_t{2} * 1024 * 1024;
  if (bytes < kHugePage) {
    if (void* memory = std::malloc(bytes == 0 ? 1 : bytes)) return memory;
    throw std::bad_alloc();
  }
  // Transparent huge pages are often granted only where asked for: aligned, and
  // advised. The advice is a hint; without it the memory works all the same.
  const std::size_t rounded = (bytes + kHugePage - 1) / kHugePage * kHugePage;
  void* memory = std::aligned_alloc(kHugePage, rounded);
  if (memory == nullptr) throw std::bad_alloc();
  madvise(memory, rounded, MADV_HUGEPAGE);
  return memory;
}

}  // namespace quenmarch
