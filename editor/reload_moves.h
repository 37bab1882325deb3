#pragma once

// How a window brings the rows of a file it loaded again into the order the
// user had arranged: as moves, so the arranged order stays an unsaved change
// that can be undone.

#include <cstddef>
#include <string>
#include <vector>

namespace quenmarch {

struct RowMove {
  std::size_t from;
  std::size_t to;
};

// The moves, applied one after another with AccountEditor::Move, that turn
// the rows `loaded` (account numbers in row order) into the order
// ArrangedOrderAfterReload gives for `arranged`. No move changes nothing.
std::vector<RowMove> MovesToKeepArrangedOrder(const std::vector<std::string>& arranged,
                                              const std::vector<std::string>& loaded);

}  // namespace quenmarch
