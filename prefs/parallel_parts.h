#pragma once

// Work split into parts that run side by side, for the few passes over a large
// profile that are worth it (indexing its lines, writing its account list). The
// parts must not write to shared state; each caller joins their results in part
// order, so the outcome is the same however the parts were scheduled.

#include <cstddef>
#include <future>
#include <system_error>
#include <vector>

namespace quenmarch {

// How many parts `count` items make when each part should hold at least
// `minimumPerPart` of them: 1 for small inputs, at most the threads worth using.
std::size_t PartsFor(std::size_t count, std::size_t minimumPerPart);
// The same for a fixed most, whatever the processors.
std::size_t PartsFor(std::size_t count, std::size_t minimumPerPart, std::size_t mostParts);

// Runs work(part) for each part from 0 to parts - 1, part 0 on the calling
// thread, and returns when every part is done. An exception of a part is thrown
// again here once all parts have ended. Where the system cannot start a thread,
// that part runs on the calling thread instead.
template <typename Work>
void RunParts(std::size_t parts, const Work& work) {
  std::vector<std::future<void>> running;  // each one waits for its part when it goes
  if (parts > 1) running.reserve(parts - 1);
  for (std::size_t part = 1; part < parts; ++part) {
    try {
      running.push_back(std::async(std::launch::async, [&work, part] { work(part); }));
    } catch (const std::system_error&) {
      work(part);
    }
  }
  if (parts > 0) work(0);
  for (auto& part : running) part.get();
}

}  // namespace quenmarch
