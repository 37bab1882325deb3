/*
 * Settles the positions from the top down: the account wanted at each one is looked up among the
 * rows not yet settled and moved up to it. Every move is replayed on a copy, so later positions
 * count from the list as it then stands.
 */
#include "editor/reload_moves.h"

#include <algorithm>
#include <iterator>

#include "save/account_order.h"

namespace quenmarch {

std::vector<RowMove> MovesToKeepArrangedOrder(const std::vector<std::string>& arranged,
                                              const std::vector<std::string>& loaded) {
  const std::vector<std::string> order = ArrangedOrderAfterReload(arranged, loaded);
  std::vector<std::string> now = loaded;
  std::vector<RowMove> moves;
  for (std::size_t target = 0; target < order.size() && target < now.size(); ++target) {
    const auto start = now.begin() + static_cast<std::ptrdiff_t>(target);
    const auto at = std::find(start, now.end(), order[target]);
    if (at == now.end() || at == start) continue;
    const auto from = static_cast<std::size_t>(std::distance(now.begin(), at));
    // Shifts the rows between down by one, as taking the row out and putting it back does. Turning
    // 1 2 3 into 3 1 2 takes the single move from 2 to 0.
    std::rotate(start, at, std::next(at));
    moves.push_back({from, target});
  }
  return moves;
}

}  // namespace quenmarch
