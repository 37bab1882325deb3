#include "prefs/parallel_parts.h"

#include <algorithm>
#include <thread>

#if defined(__linux__)
#include <sched.h>
#endif

namespace quenmarch {
namespace {

// The processors this process may run on: a process held to fewer of them
// (taskset, a container's cpuset) gains nothing from more threads and loses the
// cost of the joins. hardware_concurrency counts every processor online.
std::size_t UsableProcessors() {
#if defined(__linux__)
  cpu_set_t allowed;
  CPU_ZERO(&allowed);
  if (sched_getaffinity(0, sizeof allowed, &allowed) == 0) {
    return static_cast<std::size_t>(CPU_COUNT(&allowed));
  }
#endif
  return std::thread::hardware_concurrency();
}

}  // namespace

std::size_t PartsFor(std::size_t count, std::size_t minimumPerPart) {
  // Beyond eight the passes wait for memory rather than for the processor.
  constexpr std::size_t kMostThreads = 8;
  return PartsFor(count, minimumPerPart,
                  std::clamp<std::size_t>(UsableProcessors(), 1, kMostThreads));
}

std::size_t PartsFor(std::size_t count, std::size_t minimumPerPart, std::size_t mostParts) {
  return std::clamp<std::size_t>(count / std::max<std::size_t>(minimumPerPart, 1), 1,
                                 std::max<std::size_t>(mostParts, 1));
}

}  // namespace quenmarch
