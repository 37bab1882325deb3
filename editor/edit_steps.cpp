/*
 * Carries out the move and reorder steps on an EditState: a move keeps just two positions and is
 * undone by the same rotation with them swapped, while a reorder copies in one of its two stored
 * orders.
 */
#include "editor/edit_steps.h"

#include <algorithm>
#include <iterator>

namespace quenmarch {

void MoveInOrder(std::vector<RowId>& order, std::size_t from, std::size_t to) {
  // A rotation touches only the rows between the two positions.
  const auto first = order.begin();
  const auto fromIt = std::next(first, static_cast<std::ptrdiff_t>(from));
  const auto toIt = std::next(first, static_cast<std::ptrdiff_t>(to));
  if (from < to) {
    // Moving 0 to 2 in a b c d gives b c a d. Both positions must lie inside the order.
    std::rotate(fromIt, std::next(fromIt), std::next(toIt));
  } else if (to < from) {
    // Moving 3 to 1 gives a d b c.
    std::rotate(toIt, fromIt, std::next(fromIt));
  }
}

void MoveStep::Redo(EditState& state) const { MoveInOrder(state.order, from_, to_); }
void MoveStep::Undo(EditState& state) const { MoveInOrder(state.order, to_, from_); }
RowChange MoveStep::RedoChange() const { return {RowChange::Kind::kMove, from_, to_}; }
RowChange MoveStep::UndoChange() const { return {RowChange::Kind::kMove, to_, from_}; }

void ReorderStep::Redo(EditState& state) const { state.order = after_; }
void ReorderStep::Undo(EditState& state) const { state.order = before_; }
RowChange ReorderStep::RedoChange() const { return {RowChange::Kind::kReorder, 0, 0}; }
RowChange ReorderStep::UndoChange() const { return {RowChange::Kind::kReorder, 0, 0}; }

}  // namespace quenmarch
