// The default account in the editor: which row Thunderbird will use, setting
// another, and what Save then writes.

#include <algorithm>
#include <memory>
#include <unordered_map>

#include "editor/account_editor.h"
#include "editor/edit_steps.h"

namespace quenmarch {

std::vector<std::string> AccountEditor::LoadedAccounts() const {
  std::unordered_map<std::string, RowId> rowOf;
  std::string order;
  for (const RowId row : state_.order) {
    rowOf.emplace(rows_[row].accountNumber, row);
    if (!order.empty()) order += ',';
    order += "account" + rows_[row].accountNumber;
  }
  const auto serverOf = [&](const std::string& number) {
    const auto found = rowOf.find(number);
    if (found == rowOf.end()) return AccountServer{};
    const AccountRow& row = rows_[found->second];
    return AccountServer{row.serverKey, row.serverType};
  };
  return LoadAccountsAsThunderbird(order, serverOf).accountNumbers;
}

AccountEditor::DefaultMark AccountEditor::DefaultAccount() const {
  DefaultMark mark;
  mark.named =
      state_.defaultRow ? "account" + rows_[*state_.defaultRow].accountNumber : storedDefault_;
  std::unordered_map<std::string, std::size_t> positionOf;
  for (std::size_t position = 0; position < RowCount(); ++position) {
    positionOf.emplace(RowAt(position).accountNumber, position);
  }
  const DefaultAccountChoice choice =
      ChooseDefaultAccount(LoadedAccounts(), mark.named, [&](const std::string& number) {
        const auto found = positionOf.find(number);
        return found != positionOf.end() && RowAt(found->second).Has(kCanBeDefault);
      });
  mark.reason = choice.reason;
  if (choice.accountNumber) mark.position = positionOf.at(*choice.accountNumber);
  return mark;
}

bool AccountEditor::CanSetAsDefault(std::size_t position) const {
  if (!IsPosition(position) || !RowAt(position).Has(kCanBeDefault)) return false;
  if (state_.defaultRow == RowIdAt(position)) return false;
  const std::vector<std::string> loaded = LoadedAccounts();
  return std::find(loaded.begin(), loaded.end(), RowAt(position).accountNumber) != loaded.end();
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
  return mark.position;
}

bool AccountEditor::SavesPinnedDefault() const {
  // An unchanged order keeps Thunderbird's choice as it is: nothing to write.
  return defaultPinned_ && state_.defaultRow == saved_.defaultRow && state_.order != saved_.order;
}

}  // namespace quenmarch
