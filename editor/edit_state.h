#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace quenmarch {

// Identifies a row by its place in the list as loaded; it never changes while
// the rows move.
using RowId = std::uint32_t;

// Everything an edit can change, and nothing else: the window counts as
// modified while this differs from the state last loaded or saved. A new kind
// of edit adds its field here (with a default) and its own EditStep.
struct EditState {
  std::vector<RowId> order;  // order[position] is the row shown there
  // The row named as the default account; none when the file names no row.
  std::optional<RowId> defaultRow;

  bool operator==(const EditState&) const = default;
};

// What one change did to the rows, so that a view redraws only what moved.
struct RowChange {
  enum class Kind {
    kNone,     // nothing happened
    kMove,     // the row at `from` now stands at `to`; the rows between shifted by one
    kReorder,  // any other new order (a sort or its undo)
    kOther,    // no row moved; another part of the state changed
  };
  Kind kind = Kind::kNone;
  std::size_t from = 0;
  std::size_t to = 0;
};

// One undoable change. Redo applies it to a state, Undo takes it back; both
// say what they do to the rows before they do it.
class EditStep {
 public:
  EditStep() = default;
  EditStep(const EditStep&) = delete;
  EditStep& operator=(const EditStep&) = delete;
  virtual ~EditStep() = default;

  virtual void Redo(EditState& state) const = 0;
  virtual void Undo(EditState& state) const = 0;
  virtual RowChange RedoChange() const = 0;
  virtual RowChange UndoChange() const = 0;
};

}  // namespace quenmarch
