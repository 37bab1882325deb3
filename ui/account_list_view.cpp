#include "ui/account_list_view.h"

#include <QFontMetrics>
#include <QHeaderView>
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

}  // namespace quenmarch
