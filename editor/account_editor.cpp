#include "editor/account_editor.h"

#include <algorithm>
#include <numeric>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "editor/arranged_order.h"
#include "editor/edit_steps.h"

namespace quenmarch {
namespace {

unsigned char FoldAscii(unsigned char byte) {
  return (byte >= 'A' && byte <= 'Z') ? static_cast<unsigned char>(byte + ('a' - 'A')) : byte;
}

// Byte order after folding ASCII letters; other bytes (UTF-8 included) compare
// as they are, so the order never depends on a locale.
bool LessIgnoringAsciiCase(const std::string& left, const std::string& right) {
  return std::lexicographical_compare(
      left.begin(), left.end(), right.begin(), right.end(), [](char a, char b) {
        return FoldAscii(static_cast<unsigned char>(a)) < FoldAscii(static_cast<unsigned char>(b));
      });
}

bool StartsWithIgnoringAsciiCase(const std::string& text, const std::string& prefix) {
  return text.size() >= prefix.size() &&
         std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
           return FoldAscii(static_cast<unsigned char>(a)) ==
                  FoldAscii(static_cast<unsigned char>(b));
         });
}

}  // namespace

AccountEditor::AccountEditor() = default;
AccountEditor::~AccountEditor() = default;

void AccountEditor::Load(std::vector<AccountRow> rows, std::string storedDefault) {
  rows_ = std::move(rows);
  storedDefault_ = std::move(storedDefault);
  state_ = EditState{};
  state_.order.resize(rows_.size());
  std::iota(state_.order.begin(), state_.order.end(), RowId{0});
  for (RowId row = 0; row < rows_.size(); ++row) {
    if ("account" + rows_[row].accountNumber == storedDefault_) state_.defaultRow = row;
  }
  saved_ = state_;
  defaultPinned_ = false;
  history_.clear();
  done_ = 0;
}

std::size_t AccountEditor::PositionOf(RowId row) const {
  const auto found = std::find(state_.order.begin(), state_.order.end(), row);
  return static_cast<std::size_t>(found - state_.order.begin());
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

bool AccountEditor::CanSortByServerName() const {
  return !std::is_sorted(state_.order.begin(), state_.order.end(), [this](RowId a, RowId b) {
    return LessIgnoringAsciiCase(rows_[a].serverName, rows_[b].serverName);
  });
}

bool AccountEditor::SortByServerName() {
  if (!CanSortByServerName()) return false;
  std::vector<RowId> sorted = state_.order;
  std::stable_sort(sorted.begin(), sorted.end(), [this](RowId a, RowId b) {
    return LessIgnoringAsciiCase(rows_[a].serverName, rows_[b].serverName);
  });
  Do(std::make_unique<ReorderStep>(state_.order, std::move(sorted)));
  return true;
}

bool AccountEditor::KeepArrangedOrder(const std::vector<std::string>& arranged) {
  std::unordered_map<std::string_view, RowId> rowOf;
  rowOf.reserve(state_.order.size());
  for (const RowId row : state_.order) rowOf.emplace(rows_[row].accountNumber, row);
  std::vector<RowId> kept;
  kept.reserve(state_.order.size());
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
  --done_;
  history_[done_]->Undo(state_);
  return true;
}

bool AccountEditor::Redo() {
  if (!CanRedo()) return false;
  history_[done_]->Redo(state_);
  ++done_;
  return true;
}

std::size_t AccountEditor::FindServerNamePrefix(const std::string& prefix,
                                                std::size_t start) const {
  const std::size_t count = RowCount();
  for (std::size_t i = 0; i < count; ++i) {
    const std::size_t position = (start + i) % count;
    if (StartsWithIgnoringAsciiCase(RowAt(position).serverName, prefix)) return position;
  }
  return count;
}

std::vector<std::string> AccountEditor::OrderToSave() const {
  std::vector<std::string> numbers;
  numbers.reserve(RowCount());
  for (const RowId row : state_.order) numbers.push_back(rows_[row].accountNumber);
  return numbers;
}

void AccountEditor::Do(std::unique_ptr<EditStep> step) {
  history_.resize(done_);  // a new change ends the redo branch
  step->Redo(state_);
  history_.push_back(std::move(step));
  ++done_;
}

}  // namespace quenmarch
