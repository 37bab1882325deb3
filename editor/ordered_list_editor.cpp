/*
 * Edits a list by rearranging row numbers while the loaded entries stay where they are. Each
 * change becomes a step that Do applies and records; Undo and Redo then only carry done_ back and
 * forth over the history. Sort and PlaceFirst work out a whole new order and pass it to Reorder,
 * which drops it when nothing differs. The modified flag comes from comparing the state with its
 * saved copy, so undoing back to the saved state clears it.
 */
#include "editor/ordered_list_editor.h"

#include <algorithm>
#include <numeric>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "editor/edit_steps.h"
#include "prefs/text_list.h"

namespace quenmarch {
namespace {

bool LessIgnoringAsciiCase(const std::string& left, const std::string& right) {
  return std::lexicographical_compare(left.begin(), left.end(), right.begin(), right.end(),
                                      [](char a, char b) {
                                        return static_cast<unsigned char>(FoldAsciiLetter(a)) <
                                               static_cast<unsigned char>(FoldAsciiLetter(b));
                                      });
}

bool StartsIgnoringAsciiCase(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() &&
         EqualsIgnoringAsciiCase(text.substr(0, prefix.size()), prefix);
}

}  // namespace

OrderedListEditor::OrderedListEditor() = default;
OrderedListEditor::~OrderedListEditor() = default;

void OrderedListEditor::Load(std::vector<ListEntry> entries, DefaultRule rule,
                             const std::string& namedDefault) {
  entries_ = std::move(entries);
  rule_ = rule;
  // Stays true when the named key matches no entry: the default is then none, and the first entry
  // does not step in below.
  namesDefault_ = rule == DefaultRule::kNamed && !namedDefault.empty();
  state_ = EditState{};
  state_.order.resize(entries_.size());
  std::iota(state_.order.begin(), state_.order.end(), RowId{0});
  if (rule == DefaultRule::kNamed) {
    for (RowId row = 0; row < entries_.size(); ++row) {
      if (entries_[row].key == namedDefault) {
        state_.defaultRow = row;
        break;
      }
    }
    // Thunderbird takes the first entry when the file names none.
    if (!namesDefault_ && !entries_.empty()) state_.defaultRow = RowId{0};
  }
  // Copied only after the default is settled, so a default taken from the first entry does not
  // count as a change.
  saved_ = state_;
  history_.clear();
  done_ = 0;
}

bool OrderedListEditor::MoveUp(std::size_t position) {
  // The test for 0 must come before position - 1, which would wrap round.
  return IsPosition(position) && position > 0 && Move(position, position - 1);
}

bool OrderedListEditor::MoveDown(std::size_t position) {
  return IsPosition(position) && position + 1 < RowCount() && Move(position, position + 1);
}

bool OrderedListEditor::MoveToTop(std::size_t position) {
  return IsPosition(position) && Move(position, 0);
}

bool OrderedListEditor::MoveToBottom(std::size_t position) {
  // In an empty list no position passes the check, so RowCount() - 1 is not reached with a count
  // of 0.
  return IsPosition(position) && Move(position, RowCount() - 1);
}

bool OrderedListEditor::Move(std::size_t from, std::size_t to) {
  if (!IsPosition(from) || !IsPosition(to) || from == to) return false;
  Do(std::make_unique<MoveStep>(from, to));
  return true;
}

bool OrderedListEditor::CanSort() const {
  // Must compare just as Sort does: an order found unsorted here is then sure to change there, and
  // Sort records a real step.
  return !std::is_sorted(state_.order.begin(), state_.order.end(), [this](RowId a, RowId b) {
    return LessIgnoringAsciiCase(entries_[a].sortText, entries_[b].sortText);
  });
}

bool OrderedListEditor::Sort() {
  if (!CanSort()) return false;
  std::vector<RowId> sorted = state_.order;
  std::stable_sort(sorted.begin(), sorted.end(), [this](RowId a, RowId b) {
    return LessIgnoringAsciiCase(entries_[a].sortText, entries_[b].sortText);
  });
  return Reorder(std::move(sorted));
}

bool OrderedListEditor::PlaceFirst(const std::vector<std::string>& keys) {
  // The keys are views into entries_, which stays unchanged here. If two entries had the same key,
  // emplace would keep the one higher in the current order.
  std::unordered_map<std::string_view, RowId> rowOf;
  for (const RowId row : state_.order) rowOf.emplace(entries_[row].key, row);
  std::vector<bool> placed(entries_.size(), false);
  std::vector<RowId> order;
  order.reserve(entries_.size());
  for (const std::string& key : keys) {
    const auto found = rowOf.find(key);
    // With the order A B C D, the keys C, X, C, A give C A B D: X is unknown, the second C is
    // already placed, and B and D follow below.
    if (found == rowOf.end() || placed[found->second]) continue;
    placed[found->second] = true;
    order.push_back(found->second);
  }
  for (const RowId row : state_.order) {
    if (!placed[row]) order.push_back(row);
  }
  return Reorder(std::move(order));
}

bool OrderedListEditor::Reorder(std::vector<RowId> order) {
  if (order == state_.order) return false;
  Do(std::make_unique<ReorderStep>(state_.order, std::move(order)));
  return true;
}

RowChange OrderedListEditor::NextUndoChange() const {
  // done_ parts the history: steps before it are applied, those from it on are undone. With three
  // steps and done_ at 2, step 1 is the next to undo and step 2 the next to redo.
  return CanUndo() ? history_[done_ - 1]->UndoChange() : RowChange{};
}

RowChange OrderedListEditor::NextRedoChange() const {
  return CanRedo() ? history_[done_]->RedoChange() : RowChange{};
}

bool OrderedListEditor::Undo() {
  if (!CanUndo()) return false;
  // Lowered first, so that done_ is the index of the last applied step; Redo uses the index before
  // raising it.
  --done_;
  history_[done_]->Undo(state_);
  return true;
}

bool OrderedListEditor::Redo() {
  if (!CanRedo()) return false;
  history_[done_]->Redo(state_);
  ++done_;
  return true;
}

std::size_t OrderedListEditor::FindPrefix(const std::string& prefix, std::size_t start) const {
  const std::size_t count = RowCount();
  for (std::size_t i = 0; i < count; ++i) {
    // Wraps round: with 5 rows and start 3 the positions tried are 3, 4, 0, 1, 2. An empty list
    // skips the loop, so there is no division by 0.
    const std::size_t position = (start + i) % count;
    if (StartsIgnoringAsciiCase(EntryAt(position).sortText, prefix)) return position;
  }
  return count;
}

std::optional<std::size_t> OrderedListEditor::DefaultPosition() const {
  if (RowCount() == 0) return std::nullopt;
  // Under kFirst the default belongs to the position, so moving another entry to the top changes
  // it.
  if (rule_ == DefaultRule::kFirst) return 0;
  if (!state_.defaultRow) return std::nullopt;
  const auto found = std::find(state_.order.begin(), state_.order.end(), *state_.defaultRow);
  // Relies on the order holding every row; a missing default row would give RowCount(), which is
  // no position.
  return static_cast<std::size_t>(found - state_.order.begin());
}

bool OrderedListEditor::CanSetAsDefault(std::size_t position) const {
  // An unset default differs from every row, so any entry can then be chosen.
  return rule_ == DefaultRule::kNamed && IsPosition(position) &&
         state_.defaultRow != state_.order[position];
}

bool OrderedListEditor::SetAsDefault(std::size_t position) {
  if (!CanSetAsDefault(position)) return false;
  Do(std::make_unique<SetDefaultStep>(state_.defaultRow, state_.order[position]));
  return true;
}

std::vector<std::string> OrderedListEditor::OrderToSave() const {
  std::vector<std::string> keys;
  keys.reserve(RowCount());
  for (const RowId row : state_.order) keys.push_back(entries_[row].key);
  return keys;
}

std::optional<std::string> OrderedListEditor::DefaultToSave() const {
  if (rule_ != DefaultRule::kNamed || !state_.defaultRow) return std::nullopt;
  const bool chosen = state_.defaultRow != saved_.defaultRow;
  // With no default line, a new first entry would become the default.
  const bool keepImplicit =
      !namesDefault_ && !state_.order.empty() && state_.order.front() != *state_.defaultRow;
  // Say the file names no default and lists A, B. With B moved to the top, A is returned so that
  // it stays the default; with A still first, nothing needs writing.
  if (!chosen && !keepImplicit) return std::nullopt;
  return entries_[*state_.defaultRow].key;
}

void OrderedListEditor::Do(std::unique_ptr<EditStep> step) {
  // Drops the undone steps: they were made for a state that the new step leaves behind, so they
  // can no longer be redone.
  history_.resize(done_);
  step->Redo(state_);
  history_.push_back(std::move(step));
  ++done_;
}

}  // namespace quenmarch
