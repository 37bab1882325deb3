#include <sys/mman.h>

#include <cstdint>
#include <cstdlib>
#include <new>

#include "prefs/large_buffer.h"

namespace quenmarch {
namespace {

constexpr std::size_t kHugePage = std::size_t{2} * 1024 * 1024;
// From half a huge page on a block is mapped on its own, rounded up to whole
// huge pages: a chunk sized to fill one huge page falls a little short of it.
constexpr std::size_t kMapped = kHugePage / 2;

std::size_t Rounded(std::size_t bytes) { return (bytes + kHugePage - 1) / kHugePage * kHugePage; }

}  // namespace

void* AllocateLarge(std::size_t bytes) {
  if (bytes < kMapped) {
    if (void* memory = std::malloc(bytes == 0 ? 1 : bytes)) return memory;
    throw std::bad_alloc();
  }
  // Transparent huge pages are often granted only where asked for: aligned, and
  // advised. One huge page more is mapped so that an aligned start lies inside,
  // and what lies before and after it is unmapped again.
  const std::size_t size = Rounded(bytes);
  void* mapped =
      mmap(nullptr, size + kHugePage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (mapped == MAP_FAILED) throw std::bad_alloc();
  // The mapping starts on a page; skip to the next huge page boundary.
  const std::size_t skip =
      (kHugePage - reinterpret_cast<std::uintptr_t>(mapped) % kHugePage) % kHugePage;
  char* const aligned = static_cast<char*>(mapped) + skip;
  if (skip > 0) munmap(mapped, skip);
  if (kHugePage > skip) munmap(aligned + size, kHugePage - skip);
  // A hint: without huge pages the memory works all the same.
  madvise(aligned, size, MADV_HUGEPAGE);
  return aligned;
}

void ReleaseLarge(void* memory, std::size_t bytes) noexcept {
  if (memory == nullptr) return;
  if (bytes < kMapped) {
    std::free(memory);
    return;
  }
  munmap(memory, Rounded(bytes));
}

void GiveBackLargeTail(void* memory, std::size_t bytes, std::size_t usedBytes) noexcept {
  if (memory == nullptr || bytes < kMapped) return;  // malloc's; it gives memory on touch
  constexpr std::size_t kPage = 4096;
  const std::size_t from = (usedBytes + kPage - 1) / kPage * kPage;
  const std::size_t end = Rounded(bytes);
  // Advice only: when it fails the memory is merely kept.
  if (from < end) madvise(static_cast<char*>(memory) + from, end - from, MADV_DONTNEED);
}

}  // namespace quenmarch
