#include "editor/arranged_order.h"

#include <string_view>
#include <unordered_set>

namespace quenmarch {

std::vector<std::string> ArrangedOrderAfterReload(const std::vector<std::string>& arranged,
                                                  const std::vector<std::string>& reloaded) {
  // Sets, not searches of the lists: a profile of many accounts loads again at once.
  const std::unordered_set<std::string_view> inFile(reloaded.begin(), reloaded.end());
  std::unordered_set<std::string_view> placed;
  placed.reserve(reloaded.size());
  std::vector<std::string> order;
  order.reserve(reloaded.size());
  for (const auto& number : arranged) {
    if (inFile.contains(number) && placed.insert(number).second) order.push_back(number);
  }
  for (const auto& number : reloaded) {
    if (placed.insert(number).second) order.push_back(number);
  }
  return order;
}

}  // namespace quenmarch
