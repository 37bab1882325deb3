/*
 * Turns edits of the account list into steps on a linear history. A change first makes sure it
 * would alter something, then builds an EditStep for Do, which applies and records it; Undo and
 * Redo move done_ along the recorded steps. All three go through Apply, which keeps facts_ and
 * mark_ in line with state_. The rows stay where Load put them in rows_, and only the list of
 * their indices in state_.order is rearranged, so a RowId stays valid until the next Load.
 */
#include "editor/account_editor.h"

#include <algorithm>
#include <numeric>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "editor/arranged_order.h"
#include "editor/edit_steps.h"

namespace quenmarch {

AccountEditor::AccountEditor() = default;
AccountEditor::~AccountEditor() = default;

void AccountEditor::Load(std::vector<AccountRow> rows, std::string storedDefault) {
  rows_ = std::move(rows);
  storedDefault_ = std::move(storedDefault);
  state_ = EditState{};
  state_.order.resize(rows_.size());
  std::iota(state_.order.begin(), state_.order.end(), RowId{0});
  for (RowId row = 0; row < rows_.size(); ++row) {
    // Number "3" matches a stored "account3". Without a match defaultRow stays empty, and
    // WorkOutDefault falls back to the stored text for the name.
    if ("account" + rows_[row].accountNumber == storedDefault_) state_.defaultRow = row;
  }
  saved_ = state_;
  defaultPinned_ = false;
  history_.clear();
  done_ = 0;
  // The order counts here: the facts are rebuilt once rows_, state_ and saved_ are in place, and
  // WorkOutDefault then reads the facts.
  facts_.Reload();
  mark_ = WorkOutDefault();
}

void AccountEditor::MarkSaved() {
  // Only a Save that wrote the pinned default, or another one, puts a default
  // into the file; an unchanged order keeps the pin for the next Save.
  if (SavesPinnedDefault() || state_.defaultRow != saved_.defaultRow) defaultPinned_ = false;
  // Must come after the pin test, which compares state_ with saved_ and could no longer see a
  // changed order.
  saved_ = state_;
  facts_.MarkSaved();
  for (AccountRow& row : rows_) row.flags &= ~std::uint32_t{kNotInStoredOrder};
}

AccountEditor::Skip AccountEditor::SkipAt(std::size_t position) const {
  using Reason = Skip::Reason;
  const AccountRow& row = RowAt(position);
  if (row.serverKey.empty()) return {Reason::kNoServer};
  if (row.serverType.empty()) return {Reason::kNoServerType};
  // Tested last, so a row without a server or type reports that first. The sharer is turned into a
  // position, which holds only until the next change.
  if (const std::optional<RowId> sharer = facts_.EarlierSharer(RowIdAt(position))) {
    return {Reason::kSharedServer, facts_.PositionOf(*sharer)};
  }
  return {};
}

bool AccountEditor::CanMoveUp(std::size_t position) const {
  return IsPosition(position) && position > 0;
}

bool AccountEditor::CanMoveDown(std::size_t position) const {
  return IsPosition(position) && position + 1 < RowCount();
}

bool AccountEditor::MoveUp(std::size_t position) {
  return CanMoveUp(position) && Move(position, position - 1);
}

bool AccountEditor::MoveDown(std::size_t position) {
  return CanMoveDown(position) && Move(position, position + 1);
}

bool AccountEditor::MoveToTop(std::size_t position) {
  return CanMoveUp(position) && Move(position, 0);
}

bool AccountEditor::MoveToBottom(std::size_t position) {
  return CanMoveDown(position) && Move(position, RowCount() - 1);
}

bool AccountEditor::Move(std::size_t from, std::size_t to) {
  if (!IsPosition(from) || !IsPosition(to) || from == to) return false;
  Do(std::make_unique<MoveStep>(from, to));
  return true;
}

bool AccountEditor::CanSortByServerName() const { return !facts_.IsSortedByServerName(); }

bool AccountEditor::SortByServerName() {
  if (!CanSortByServerName()) return false;
  std::vector<RowId> sorted = state_.order;
  std::stable_sort(sorted.begin(), sorted.end(),
                   [this](RowId a, RowId b) { return ServerNameBefore(rows_[a], rows_[b]); });
  Do(std::make_unique<ReorderStep>(state_.order, std::move(sorted)));
  return true;
}

bool AccountEditor::KeepArrangedOrder(const std::vector<std::string>& arranged) {
  std::unordered_map<std::string_view, RowId> rowOf;
  rowOf.reserve(state_.order.size());
  for (const RowId row : state_.order) rowOf.emplace(rows_[row].accountNumber, row);
  std::vector<RowId> kept;
  kept.reserve(state_.order.size());
  // With rows 1, 2, 3 and arranged 3, 9, 1 the result is 3, 1, 2: the unknown 9 drops out and 2
  // follows as new. Since only numbers from OrderToSave come back, at() finds each one.
  for (const std::string& number : ArrangedOrderAfterReload(arranged, OrderToSave())) {
    kept.push_back(rowOf.at(number));
  }
  if (kept == state_.order) return false;
  Do(std::make_unique<ReorderStep>(state_.order, std::move(kept)));
  return true;
}

RowChange AccountEditor::NextUndoChange() const {
  return CanUndo() ? history_[done_ - 1]->UndoChange() : RowChange{};
}

RowChange AccountEditor::NextRedoChange() const {
  return CanRedo() ? history_[done_]->RedoChange() : RowChange{};
}

bool AccountEditor::Undo() {
  if (!CanUndo()) return false;
  // Steps down first, because history_[done_ - 1] is the last applied step; Redo applies
  // history_[done_] before it steps up.
  --done_;
  Apply(*history_[done_], false);
  return true;
}

bool AccountEditor::Redo() {
  if (!CanRedo()) return false;
  Apply(*history_[done_], true);
  ++done_;
  return true;
}

std::vector<std::string> AccountEditor::OrderToSave() const {
  std::vector<std::string> numbers;
  numbers.reserve(RowCount());
  for (const RowId row : state_.order) numbers.push_back(rows_[row].accountNumber);
  return numbers;
}

void AccountEditor::Do(std::unique_ptr<EditStep> step) {
  history_.resize(done_);  // a new change ends the redo branch
  Apply(*step, true);
  history_.push_back(std::move(step));
  ++done_;
}

void AccountEditor::Apply(const EditStep& step, bool redo) {
  const RowChange change = redo ? step.RedoChange() : step.UndoChange();
  const std::size_t first = std::min(change.from, change.to);
  const std::size_t last = std::max(change.from, change.to);
  const bool moves = change.kind == RowChange::Kind::kMove;
  // A move from 5 to 2 affects positions 2 to 5 only. Their rows must leave the facts while the
  // old order still stands and be counted again in the new one; a reorder recounts everything.
  if (moves) facts_.Forget(first, last);
  if (redo) {
    step.Redo(state_);
  } else {
    step.Undo(state_);
  }
  if (moves) {
    facts_.Count(first, last);
  } else if (change.kind == RowChange::Kind::kReorder) {
    facts_.Recount();
  }
  // Needed for every kind of step: a new default moves no row but still changes the mark.
  mark_ = WorkOutDefault();
}

}  // namespace quenmarch
