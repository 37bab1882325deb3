#include "prefs/parallel_parts.h"

#include <algorithm>
#include <thread>

namespace quenmarch {

std::size_t PartsFor(std::size_t count, std::size_t minimumPerPart) {
  // Beyond eight the passes wait for memory rather than for the processor.
  constexpr std::size_t kMostThreads = 8;
  const std::size_t threads =
      std::clamp<std::size_t>(std::thread::hardware_concurrency(), 1, kMostThreads);
  return std::clamp<std::size_t>(count / std::max<std::size_t>(minimumPerPart, 1), 1, threads);
}

}  // namespace quenmarch
