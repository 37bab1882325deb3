#pragma once

// What every list of the windows shares whose rows the user reorders: moving a
// row as one beginMoveRows/endMoveRows (so the view's selection follows it),
// drag and drop inside the list, and undo or redo as the change they report.
// Each list's model says how its editor moves a row and reorders them.

#include <QAbstractTableModel>
#include <cstddef>
#include <functional>
#include <utility>

#include "editor/edit_state.h"

namespace quenmarch {

class RowMoveModel : public QAbstractTableModel {
  Q_OBJECT

 public:
  // `mimeType` names what a drag of this list carries, so that no other list
  // takes its rows.
  RowMoveModel(QString mimeType, QObject* parent)
      : QAbstractTableModel(parent), mimeType_(std::move(mimeType)) {}

  // The row at `from` ends at `to`. False when nothing moved.
  bool MoveRow(int from, int to);

  Qt::ItemFlags flags(const QModelIndex& index) const override;
  bool moveRows(const QModelIndex& sourceParent, int sourceRow, int count,
                const QModelIndex& destinationParent, int destinationChild) override;

  // Drag and drop moves a row inside the list; nothing is ever removed, so the
  // view's "remove the source after a move" finds removeRows refusing.
  Qt::DropActions supportedDragActions() const override;
  Qt::DropActions supportedDropActions() const override;
  QStringList mimeTypes() const override;
  QMimeData* mimeData(const QModelIndexList& indexes) const override;
  bool dropMimeData(const QMimeData* data, Qt::DropAction action, int row, int column,
                    const QModelIndex& parent) override;

 signals:
  // After every change of the editor's state (a move, a sort, undo, redo, load,
  // save): for the title, the actions' states and the status bar.
  void Edited();

 protected:
  // Where beginMoveRows wants the row to go: the row before which it is put,
  // counted before it is taken out.
  static int DestinationChild(std::size_t from, std::size_t to);
  // An undo or redo step that does `change`, told to the view as that change.
  RowChange ApplyChange(RowChange change, const std::function<void()>& step);

 private:
  // The editor's move of the row; called between beginMoveRows and endMoveRows.
  virtual void MoveInEditor(std::size_t from, std::size_t to) = 0;
  // Any other new order, told to the view so its selection follows the rows.
  virtual void Reorder(const std::function<void()>& change) = 0;

  QString mimeType_;
};

}  // namespace quenmarch
