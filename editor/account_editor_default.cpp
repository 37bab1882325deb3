// The default account in the editor: which row Thunderbird will use, setting
// another, and what Save then writes.

#include <memory>

#include "editor/account_editor.h"
#include "editor/edit_steps.h"

namespace quenmarch {

// Thunderbird's rule (ChooseDefaultAccount over the accounts it loads) on the
// facts the changes keep: the named row when it is loaded and can be, else the
// first row that can stand as the default.
AccountEditor::DefaultMark AccountEditor::WorkOutDefault() const {
  using Reason = DefaultAccountChoice::Reason;
  DefaultMark mark;
  mark.named =
      state_.defaultRow ? "account" + rows_[*state_.defaultRow].accountNumber : storedDefault_;
  if (state_.defaultRow && facts_.IsLoaded(*state_.defaultRow)) {
    if (rows_[*state_.defaultRow].Has(kCanBeDefault)) {
      mark.position = facts_.PositionOf(*state_.defaultRow);
      mark.reason = Reason::kNamed;
      return mark;
    }
    mark.reason = Reason::kNamedCannotBe;
  } else if (!mark.named.empty()) {
    mark.reason = Reason::kNamedNotLoaded;
  }
  mark.position = facts_.FirstCandidate();
  return mark;
}

bool AccountEditor::CanSetAsDefault(std::size_t position) const {
  if (!IsPosition(position) || !RowAt(position).Has(kCanBeDefault)) return false;
  if (state_.defaultRow == RowIdAt(position)) return false;
  return facts_.IsLoaded(RowIdAt(position));
}

bool AccountEditor::SetAsDefault(std::size_t position) {
  if (!CanSetAsDefault(position)) return false;
  Do(std::make_unique<SetDefaultStep>(state_.defaultRow, RowIdAt(position)));
  return true;
}

std::optional<std::string> AccountEditor::DefaultToSave() const {
  if (!state_.defaultRow) return std::nullopt;
  if (state_.defaultRow == saved_.defaultRow && !SavesPinnedDefault()) return std::nullopt;
  return rows_[*state_.defaultRow].accountNumber;
}

std::optional<std::size_t> AccountEditor::PinDefault() {
  const DefaultMark mark = DefaultAccount();
  if (mark.reason == DefaultAccountChoice::Reason::kNamed || !mark.position) return std::nullopt;
  state_.defaultRow = RowIdAt(*mark.position);
  saved_.defaultRow = state_.defaultRow;
  defaultPinned_ = true;
  mark_ = WorkOutDefault();  // now named, as if the file named it
  return mark.position;
}

bool AccountEditor::SavesPinnedDefault() const {
  // An unchanged order keeps Thunderbird's choice as it is: nothing to write.
  return defaultPinned_ && state_.defaultRow == saved_.defaultRow && state_.order != saved_.order;
}

}  // namespace quenmarch
