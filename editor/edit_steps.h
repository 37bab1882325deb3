#pragma once

// The kinds of undoable change the editor makes.

#include <cstddef>
#include <optional>
#include <utility>
#include <vector>

#include "editor/edit_state.h"

namespace quenmarch {

// One row from one position to another; the rows between shift by one.
class MoveStep final : public EditStep {
 public:
  MoveStep(std::size_t from, std::size_t to) : from_(from), to_(to) {}
  void Redo(EditState& state) const override;
  void Undo(EditState& state) const override;
  RowChange RedoChange() const override;
  RowChange UndoChange() const override;

 private:
  std::size_t from_;
  std::size_t to_;
};

// A whole new order (a sort): both orders are kept, as a sort cannot be undone
// from its result.
class ReorderStep final : public EditStep {
 public:
  ReorderStep(std::vector<RowId> before, std::vector<RowId> after)
      : before_(std::move(before)), after_(std::move(after)) {}
  void Redo(EditState& state) const override;
  void Undo(EditState& state) const override;
  RowChange RedoChange() const override;
  RowChange UndoChange() const override;

 private:
  std::vector<RowId> before_;
  std::vector<RowId> after_;
};

// Another default account; no row moves.
class SetDefaultStep final : public EditStep {
 public:
  SetDefaultStep(std::optional<RowId> before, RowId after) : before_(before), after_(after) {}
  void Redo(EditState& state) const override { state.defaultRow = after_; }
  void Undo(EditState& state) const override { state.defaultRow = before_; }
  RowChange RedoChange() const override { return {RowChange::Kind::kOther, 0, 0}; }
  RowChange UndoChange() const override { return {RowChange::Kind::kOther, 0, 0}; }

 private:
  std::optional<RowId> before_;
  RowId after_;
};

// Moves one element of `order` from one position to another.
void MoveInOrder(std::vector<RowId>& order, std::size_t from, std::size_t to);

}  // namespace quenmarch
