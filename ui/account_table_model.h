#pragma once

// The account list's rows as Qt sees them: a table model over the editing unit.
// Every change goes through the editor and reaches the view as one model change
// (a move is one beginMoveRows/endMoveRows), so it stays cheap on long lists.

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "editor/account_editor.h"
#include "ui/row_move_model.h"

namespace quenmarch {

class AccountTableModel final : public RowMoveModel {
  Q_OBJECT

 public:
  // The columns of the document's table, in its order.
  enum Column { kAcctColumn, kServerNameColumn, kHostNameColumn, kIdentitiesColumn, kColumnCount };
  // The data role of the first column that holds the account number's original
  // bytes (a QByteArray); the shown text is only its UTF-8 reading.
  static constexpr int kAccountNumberRole = Qt::UserRole;

  // The rows of `editor`, which is the caller's and outlives the model.
  explicit AccountTableModel(AccountEditor& editor, QObject* parent = nullptr);

  const AccountEditor& Editor() const { return editor_; }
  // Replaces every row (a load); the new list counts as saved. `storedDefault`
  // is the file's default account value.
  void Load(std::vector<AccountRow> rows, std::string storedDefault = {});
  // Around a change of the editor made elsewhere that may replace every row.
  void BeginReplace();
  void EndReplace();
  // A successful Save: the current order is the saved one.
  void MarkSaved();
  // Any row's mark may have changed while the rows stayed (after a Save).
  void MarksChanged();

  bool SortByServerName();
  // After a reload: the rows in the order the user had arranged (one step).
  bool KeepArrangedOrder(const std::vector<std::string>& arranged);
  // Names the row as the default account. False when it cannot be.
  bool SetAsDefault(int row);
  // Undo and Redo tell what they did, so the window can select the moved row.
  RowChange Undo();
  RowChange Redo();

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation,
                      int role = Qt::DisplayRole) const override;

 private:
  void MoveInEditor(std::size_t from, std::size_t to) override;
  void Reorder(const std::function<void()>& change) override;
  RowChange Apply(RowChange change, bool (AccountEditor::*step)());
  // After every change: the first cells of the rows that lost or gained the
  // default mark are drawn again.
  void RefreshMarks();

  AccountEditor& editor_;
  std::optional<std::size_t> markedRow_;  // where the mark was drawn last
};

}  // namespace quenmarch
