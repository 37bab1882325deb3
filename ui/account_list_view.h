#pragma once

// The account list's view: a report of rows that all have one height, so that
// the list never shifts under the pointer as a row gains or loses its mark, and
// columns the user can each widen while one of them takes the width the others
// leave. A dragged row shows where it would go as a line across the whole list,
// and its picture beside the pointer, clear of that line.

#include <QPoint>
#include <QTreeView>
#include <optional>

class QDragMoveEvent;
class QPaintEvent;
class QWidget;

namespace quenmarch {

class AccountListView final : public QTreeView {
  Q_OBJECT
  Q_DISABLE_COPY_MOVE(AccountListView)

 public:
  // The marks' pictures, and the space kept above and below them.
  static constexpr int kMarkSize = 16;
  static constexpr int kMarkGap = 2;
  // How far right of the pointer the dragged row's picture starts; it starts a
  // row's height below it, past the line, which is at most half a row away.
  static constexpr int kDragPictureOffset = 16;
  static constexpr int kDropLineWidth = 2;

  explicit AccountListView(QWidget* parent = nullptr);
  ~AccountListView() override;

  // The column that takes what the others leave, at every change of the list's
  // width and of another column's width; every column can be resized.
  void SetFillingColumn(int section);

 protected:
  void updateGeometries() override;
  void startDrag(Qt::DropActions supportedActions) override;
  void dragMoveEvent(QDragMoveEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  void FitFillingColumn();
  // Where the dragged row would be dropped: the top of the row it would go
  // before, or the bottom of the last; nothing when no drop is possible.
  std::optional<int> DropLineY() const;

  int fillingColumn_ = -1;
  bool fitting_ = false;
  QPoint dragPosition_;  // the pointer's last place over the list while dragging
};

}  // namespace quenmarch
