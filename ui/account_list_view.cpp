#include "ui/account_list_view.h"

#include <QFontMetrics>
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

}  // namespace quenmarch
