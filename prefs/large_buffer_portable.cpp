#include <cstdlib>
#include <new>

#include "prefs/large_buffer.h"

namespace quenmarch {

void* AllocateLarge(std::size_t bytes) {
  if (void* memory = std::malloc(bytes == 0 ? 1 : bytes)) return memory;
  throw std::bad_alloc();
}

void ReleaseLarge(void* memory, std::size_t) noexcept { std::free(memory); }

// The allocator already gives memory on first touch only.
void GiveBackLargeTail(void*, std::size_t, std::size_t) noexcept {}

}  // namespace quenmarch
