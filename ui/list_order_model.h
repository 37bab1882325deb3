#pragma once

// The rows of a list dialog (identities, outgoing servers) as Qt sees them: a
// table model over the document's list, with the main list's moves and drops.

#include <cstddef>
#include <functional>

#include "document/list_order_document.h"
#include "ui/row_move_model.h"

namespace quenmarch {

class ListOrderModel final : public RowMoveModel {
  Q_OBJECT

 public:
  // The rows of `list`, which is the caller's and outlives the model.
  explicit ListOrderModel(ListOrderDocument& list, QObject* parent = nullptr);

  bool SetAsDefault(int row);
  // Undo and Redo tell what they did, so the dialog can select the moved row.
  RowChange Undo();
  RowChange Redo();
  // After a Save: the marks and the state are drawn again.
  void Saved() { emit Edited(); }

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation,
                      int role = Qt::DisplayRole) const override;

 private:
  void MoveInEditor(std::size_t from, std::size_t to) override;
  void Reorder(const std::function<void()>& change) override;
  // The default's mark may have moved to any row: the few rows' first cells again.
  void RefreshMarks();

  ListOrderDocument& list_;
};

}  // namespace quenmarch
