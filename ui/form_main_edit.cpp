// The edit commands of the main window: moves, sort, undo and redo, each mapped
// onto the editing unit through the list's model.

#include <QItemSelectionModel>

#include "ui/FormUnitMain.h"
#include "ui/account_list_view.h"

namespace quenmarch {

int TformMain::SelectedRow() const {
  const QModelIndexList rows = lvAccounts->selectionModel()->selectedRows();
  return rows.isEmpty() ? -1 : rows.front().row();
}

std::optional<std::size_t> TformMain::Selected() const {
  const int row = SelectedRow();
  if (row < 0) return std::nullopt;
  return static_cast<std::size_t>(row);
}

void TformMain::SelectRow(int row) {
  const QModelIndex index = model_->index(row, 0);
  if (!index.isValid()) return;
  lvAccounts->selectionModel()->setCurrentIndex(
      index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
  lvAccounts->scrollTo(index);
}

// The selection and the current row follow the moved row by themselves: a move
// is one model change that carries the view's indexes along.
void TformMain::MoveSelectedRow(int step) {
  const int from = SelectedRow();
  if (from < 0) return;
  if (model_->MoveRow(from, from + step)) lvAccounts->scrollTo(model_->index(from + step, 0));
}

void TformMain::MoveSelectedRowToEnd(bool top) {
  const int from = SelectedRow();
  if (from < 0) return;
  const int to = top ? 0 : model_->rowCount() - 1;
  if (model_->MoveRow(from, to)) lvAccounts->scrollTo(model_->index(to, 0));
}

void TformMain::SortByServerName() {
  model_->SortByServerName();
  const int row = SelectedRow();
  if (row >= 0) lvAccounts->scrollTo(model_->index(row, 0));
}

// An undone or redone move selects the row it moves, so the user sees what
// changed; a sort's undo keeps the selection on its account.
void TformMain::UndoOrRedo(bool undo) {
  const RowChange change = undo ? model_->Undo() : model_->Redo();
  if (change.kind == RowChange::Kind::kMove) {
    SelectRow(static_cast<int>(change.to));
  } else if (SelectedRow() >= 0) {
    lvAccounts->scrollTo(model_->index(SelectedRow(), 0));
  }
}

}  // namespace quenmarch
