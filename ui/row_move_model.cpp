/*
 * Turns each way of reordering into a change announced to the view. MoveRow and dropMimeData both
 * end in moveRows, which checks the rows, has the subclass move the row in its editor and emits
 * Edited. ApplyChange does this for an undo or redo step, whose kind decides the announcement. Two
 * countings meet here: an editor position is the row's final place, while Qt's destination child
 * is counted with the row still in its old place.
 */
#include "ui/row_move_model.h"

#include <QByteArray>
#include <QMimeData>

namespace quenmarch {
int RowMoveModel::DestinationChild(std::size_t from, std::size_t to) {
  // Moving row 1 to 3 gives child 4; moving row 3 to 1 gives child 1.
  return static_cast<int>(to > from ? to + 1 : to);
}

bool RowMoveModel::MoveRow(int from, int to) {
  if (from < 0 || to < 0) return false;
  return moveRows({}, from, 1, {},
                  DestinationChild(static_cast<std::size_t>(from), static_cast<std::size_t>(to)));
}

bool RowMoveModel::moveRows(const QModelIndex& sourceParent, int sourceRow, int count,
                            const QModelIndex& destinationParent, int destinationChild) {
  if (sourceParent.isValid() || destinationParent.isValid() || count != 1 || sourceRow < 0 ||
      destinationChild < 0 || destinationChild > rowCount()) {
    return false;
  }
  const auto from = static_cast<std::size_t>(sourceRow);
  // The reverse of DestinationChild: source 1 with child 4 ends at 3.
  const auto to = static_cast<std::size_t>(destinationChild > sourceRow ? destinationChild - 1
                                                                        : destinationChild);
  // For source 1, children 1 and 2 both mean staying put. beginMoveRows rejects such a move, so it
  // must not be reached.
  if (from == to || sourceRow >= rowCount()) return false;
  beginMoveRows({}, sourceRow, sourceRow, {}, destinationChild);
  MoveInEditor(from, to);
  endMoveRows();
  emit Edited();
  return true;
}

RowChange RowMoveModel::ApplyChange(RowChange change, const std::function<void()>& step) {
  switch (change.kind) {
    case RowChange::Kind::kNone:
      // Nothing to undo or redo: the step is not run and Edited stays silent.
      return change;
    case RowChange::Kind::kMove:
      beginMoveRows({}, static_cast<int>(change.from), static_cast<int>(change.from), {},
                    DestinationChild(change.from, change.to));
      step();
      endMoveRows();
      break;
    case RowChange::Kind::kReorder:
      Reorder(step);
      break;
    case RowChange::Kind::kOther:  // another default: Edited redraws the marked rows
      step();
      break;
  }
  emit Edited();
  return change;
}

Qt::ItemFlags RowMoveModel::flags(const QModelIndex& index) const {
  // Only the space between rows takes a drop: a row dropped "on" a row would mean nothing.
  if (!index.isValid()) return Qt::ItemIsDropEnabled;
  return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled |
         Qt::ItemNeverHasChildren;
}

Qt::DropActions RowMoveModel::supportedDragActions() const { return Qt::MoveAction; }
Qt::DropActions RowMoveModel::supportedDropActions() const { return Qt::MoveAction; }

QStringList RowMoveModel::mimeTypes() const { return {mimeType_}; }

QMimeData* RowMoveModel::mimeData(const QModelIndexList& indexes) const {
  if (indexes.isEmpty()) return nullptr;
  auto* data = new QMimeData();
  data->setData(mimeType_, QByteArray::number(indexes.front().row()));
  return data;
}

bool RowMoveModel::dropMimeData(const QMimeData* data, Qt::DropAction action, int row,
                                int /*column*/, const QModelIndex& parent) {
  if (data == nullptr || action != Qt::MoveAction) return false;
  bool isNumber = false;
  // A foreign drag lacks this type; its empty data is no number and is refused.
  const int from = data->data(mimeType_).toInt(&isNumber);
  if (!isNumber || from < 0 || from >= rowCount()) return false;
  // Below the last row the view passes no row: the drop goes to the end.
  int before = row;
  // A drop on a row counts as a drop before it.
  if (parent.isValid()) before = parent.row();
  // With 4 rows, child 4 sends row 1 to position 3.
  if (before < 0) before = rowCount();
  return moveRows({}, from, 1, {}, before);
}

}  // namespace quenmarch
