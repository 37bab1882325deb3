/*
 * Lets the view read a ListOrderDocument's cells and passes edits on to the document's editor.
 * After an edit the model first calls list_.Edited() on the document, and only then does the
 * model's own Edited signal go out to the dialog. Moves come in through the base class's moveRows,
 * undo and redo through its ApplyChange; both emit the signal themselves.
 */
#include "ui/list_order_model.h"

#include <string_view>

#include "ui/theme_icon.h"

namespace quenmarch {
namespace {

QString FromUtf8(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

ListOrderModel::ListOrderModel(ListOrderDocument& list, QObject* parent)
    : RowMoveModel(QStringLiteral("application/x-quenmarch-list-row"), parent), list_(list) {
  // Connected in the constructor, so the marks are refreshed before slots connected later run.
  connect(this, &ListOrderModel::Edited, this, &ListOrderModel::RefreshMarks);
}

void ListOrderModel::MoveInEditor(std::size_t from, std::size_t to) {
  list_.Editor().Move(from, to);
  list_.Edited();
}

void ListOrderModel::Reorder(const std::function<void()>& change) {
  beginResetModel();
  // The change has to run between the two calls, as the view's indexes are void once the order is
  // replaced.
  change();
  endResetModel();
}

void ListOrderModel::RefreshMarks() {
  // Column 0 alone carries the mark's icon and font. An empty list has no last row to name.
  if (rowCount() > 0) emit dataChanged(index(0, 0), index(rowCount() - 1, 0));
}

bool ListOrderModel::SetAsDefault(int row) {
  // A negative row is refused before the cast, which would turn it into a huge position.
  if (row < 0 || !list_.Editor().SetAsDefault(static_cast<std::size_t>(row))) return false;
  list_.Edited();
  emit Edited();
  return true;
}

RowChange ListOrderModel::Undo() {
  // The change is fetched before the step runs, because the view must be told of a move before it
  // happens.
  return ApplyChange(list_.Editor().NextUndoChange(), [this] {
    list_.Editor().Undo();
    list_.Edited();
  });
}

RowChange ListOrderModel::Redo() {
  return ApplyChange(list_.Editor().NextRedoChange(), [this] {
    list_.Editor().Redo();
    list_.Edited();
  });
}

int ListOrderModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(list_.RowCount());
}

int ListOrderModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : ListOrderDocument::kColumnCount;
}

QVariant ListOrderModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= rowCount()) return {};
  const auto position = static_cast<std::size_t>(index.row());
  const bool markColumn = index.column() == 0;
  switch (role) {
    case Qt::DisplayRole:
      return FromUtf8(list_.CellText(position, index.column()));
    case Qt::ToolTipRole:  // the whole text, also where the column cuts it off
      if (markColumn) {
        const std::string tip = list_.MarkToolTip(position);
        // Without a tip for the mark, the cell's own text serves as in the other columns.
        if (!tip.empty()) return FromUtf8(tip);
      }
      return FromUtf8(list_.CellText(position, index.column()));
    case Qt::DecorationRole:
      if (markColumn && list_.IsDefault(position)) {
        return DefaultMarkIcon();
      }
      return {};
    case Qt::FontRole:
      if (markColumn && list_.IsDefault(position)) {
        return DefaultMarkFont();
      }
      return {};
    default:
      return {};
  }
}

QVariant ListOrderModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 ||
      section >= ListOrderDocument::kColumnCount) {
    return {};
  }
  return FromUtf8(list_.ColumnTitle(section));
}

}  // namespace quenmarch
