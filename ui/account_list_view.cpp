#include "ui/account_list_view.h"

#include <QDrag>
#include <QDragMoveEvent>
#include <QFontMetrics>
#include <QHeaderView>
#include <QMimeData>
#include <QPainter>
#include <QPixmap>
#include <QStyledItemDelegate>
#include <algorithm>

namespace quenmarch {
namespace {

// Every row as high as the taller of a line of text and a mark, plus a gap
// above and below: the same for a row with a mark as for one without, and the
// marks of two rows never touch.
class FixedRowHeightDelegate final : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;

  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    const int line = QFontMetrics(option.font).height();
    size.setHeight(std::max(line, AccountListView::kMarkSize) + 2 * AccountListView::kMarkGap);
    return size;
  }
};

}  // namespace

AccountListView::AccountListView(QWidget* parent) : QTreeView(parent) {
  setIconSize(QSize(kMarkSize, kMarkSize));
  setUniformRowHeights(true);
  setItemDelegate(new FixedRowHeightDelegate(this));
}

AccountListView::~AccountListView() = default;

void AccountListView::SetFillingColumn(int section) {
  fillingColumn_ = section;
  header()->setStretchLastSection(false);
  header()->setSectionResizeMode(QHeaderView::Interactive);
  // A column the user widens takes its width from the filling one; widening
  // the filling one pushes the others to the right, behind a scroll bar.
  connect(header(), &QHeaderView::sectionResized, this, [this](int resized) {
    if (resized != fillingColumn_) FitFillingColumn();
  });
  FitFillingColumn();
}

void AccountListView::updateGeometries() {
  QTreeView::updateGeometries();
  FitFillingColumn();  // the list's width changed, or a scroll bar came or went
}

void AccountListView::FitFillingColumn() {
  QHeaderView* columns = header();
  if (fitting_ || fillingColumn_ < 0 || fillingColumn_ >= columns->count()) return;
  int others = 0;
  for (int section = 0; section < columns->count(); ++section) {
    if (section != fillingColumn_) others += columns->sectionSize(section);
  }
  const int width = std::max(viewport()->width() - others, columns->minimumSectionSize());
  if (width == columns->sectionSize(fillingColumn_)) return;
  fitting_ = true;
  columns->resizeSection(fillingColumn_, width);
  fitting_ = false;
}

void AccountListView::startDrag(Qt::DropActions supportedActions) {
  const QModelIndex current = currentIndex();
  if (!current.isValid()) return;
  QMimeData* rowData = model()->mimeData(selectedIndexes());
  if (rowData == nullptr) return;
  // The row as the list draws it, cut off where a long row would hide the list.
  const QRect row = visualRect(current);
  const QRect picture(0, row.top(), std::min(viewport()->width(), 320), row.height());
  auto* drag = new QDrag(this);
  drag->setMimeData(rowData);
  drag->setPixmap(viewport()->grab(picture));
  drag->setHotSpot(QPoint(-kDragPictureOffset, -row.height()));
  // The model moves the row when it is dropped; nothing is removed afterwards.
  drag->exec(supportedActions, defaultDropAction());
}

void AccountListView::dragMoveEvent(QDragMoveEvent* event) {
  QTreeView::dragMoveEvent(event);
  dragPosition_ = event->position().toPoint();
  viewport()->update();
}

std::optional<int> AccountListView::DropLineY() const {
  if (state() != DraggingState || model() == nullptr || model()->rowCount() == 0) {
    return std::nullopt;
  }
  const QModelIndex hovered = indexAt(dragPosition_);
  switch (dropIndicatorPosition()) {
    case AboveItem:
      return visualRect(hovered).top();
    case BelowItem:
      return visualRect(hovered).bottom() + 1;
    case OnViewport:  // below the last row: the drop puts it at the end
      return visualRect(model()->index(model()->rowCount() - 1, 0)).bottom() + 1;
    case OnItem:
      break;
  }
  return std::nullopt;
}

// The view's own mark is a line under the hovered column only; this one spans
// the list, with a tick at each end, drawn over it.
void AccountListView::paintEvent(QPaintEvent* event) {
  QTreeView::paintEvent(event);
  const std::optional<int> y = DropLineY();
  if (!y) return;
  QPainter painter(viewport());
  const QColor colour = palette().color(QPalette::Highlight);
  const int width = viewport()->width();
  const int top = *y - kDropLineWidth / 2;
  painter.fillRect(QRect(0, top, width, kDropLineWidth), colour);
  painter.fillRect(QRect(0, top - 2, kDropLineWidth, kDropLineWidth + 4), colour);
  painter.fillRect(QRect(width - kDropLineWidth, top - 2, kDropLineWidth, kDropLineWidth + 4),
                   colour);
}

}  // namespace quenmarch
