/*
 * Presents the account editor's rows as a flat Qt table and wraps each change of them in the model
 * signals that attached views depend on. The editor holds the rows and their order; the model
 * itself keeps only the position of the row last shown as the default. A change runs between a
 * begin and an end signal, and Edited follows once the views may read again. RefreshMarks hangs on
 * Edited and moves the default mark's bold type to its new row.
 */
#include "ui/account_table_model.h"

#include <QApplication>
#include <QByteArray>
#include <QGuiApplication>
#include <QPalette>
#include <optional>
#include <string>

#include "document/columns.h"
#include "document/window_texts.h"
#include "editor/account_marks.h"
#include "translation/translate.h"
#include "ui/qt_text.h"
#include "ui/theme_icon.h"

namespace quenmarch {
namespace {

// The column is used as an array index unchecked, so callers must pass one from a valid index of
// this model.
ShownCell CellOf(const AccountEditor& editor, std::size_t position, int column) {
  return Columns()[static_cast<std::size_t>(column)].cell(editor, position);
}

}  // namespace

AccountTableModel::AccountTableModel(AccountEditor& editor, QObject* parent)
    : RowMoveModel(QStringLiteral("application/x-quenmarch-account-row"), parent), editor_(editor) {
  // Connected first, so the marks are current for everyone else told of a change.
  connect(this, &AccountTableModel::Edited, this, &AccountTableModel::RefreshMarks);
}

// The marked row is set before the reset ends, because views may ask for fonts as soon as it does.
// Edited waits until after the reset, since it makes RefreshMarks emit dataChanged, which has no
// place inside one.
void AccountTableModel::Load(std::vector<AccountRow> rows, std::string storedDefault) {
  beginResetModel();
  editor_.Load(std::move(rows), std::move(storedDefault));
  markedRow_ = editor_.DefaultAccount().position;
  endResetModel();
  emit Edited();
}

// Must be paired with EndReplace. The editor's rows may be exchanged between the two calls, while
// views hold no valid index.
void AccountTableModel::BeginReplace() { beginResetModel(); }

void AccountTableModel::EndReplace() {
  markedRow_ = editor_.DefaultAccount().position;
  endResetModel();
  emit Edited();
}

void AccountTableModel::RefreshMarks() {
  // Only the row that had the mark and the one that has it now change their
  // first cell; a move redraws the rows it shifts itself.
  const std::optional<std::size_t> before = markedRow_;
  markedRow_ = editor_.DefaultAccount().position;
  // If the default goes from row 2 to row 0, cells 2 and 0 are redrawn. Either value may be empty
  // when there is no default, and the old one may lie past the end of a list that has become
  // shorter.
  for (const auto& marked : {before, markedRow_}) {
    if (marked && *marked < editor_.RowCount()) {
      const QModelIndex cell = index(static_cast<int>(*marked), kAcctColumn);
      emit dataChanged(cell, cell);
    }
  }
}

bool AccountTableModel::SetAsDefault(int row) {
  // A negative row, such as -1 for no selection, has to be refused before the cast would turn it
  // into a huge position.
  if (row < 0 || !editor_.SetAsDefault(static_cast<std::size_t>(row))) return false;
  emit Edited();
  return true;
}

void AccountTableModel::MarkSaved() {
  editor_.MarkSaved();
  MarksChanged();
  emit Edited();
}

void AccountTableModel::MarksChanged() {
  // With no rows the last index would be row -1, which is not a valid range.
  if (editor_.RowCount() == 0) return;
  emit dataChanged(index(0, kAcctColumn),
                   index(static_cast<int>(editor_.RowCount()) - 1, kAcctColumn));
}

void AccountTableModel::MoveInEditor(std::size_t from, std::size_t to) { editor_.Move(from, to); }

// The change may only rearrange rows, not add or remove any, since each remembered row is looked
// up again afterwards.
void AccountTableModel::Reorder(const std::function<void()>& change) {
  // The view's selection and current row follow their rows through the new order.
  emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
  const QModelIndexList before = persistentIndexList();
  // Row ids are noted before the change because positions lose their meaning with it. With A, B, C
  // sorted to C, A, B, a selected B is remembered by its id at row 1 and found again at row 2.
  std::vector<RowId> rows;
  rows.reserve(static_cast<std::size_t>(before.size()));
  for (const QModelIndex& index : before) {
    rows.push_back(editor_.RowIdAt(static_cast<std::size_t>(index.row())));
  }
  change();
  QModelIndexList after;
  after.reserve(before.size());
  for (qsizetype i = 0; i < before.size(); ++i) {
    const std::size_t position = editor_.PositionOf(rows[static_cast<std::size_t>(i)]);
    after.append(index(static_cast<int>(position), before[i].column()));
  }
  // Old and new indexes are matched by their place in the two lists, so both need the same length
  // and sequence.
  changePersistentIndexList(before, after);
  emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

bool AccountTableModel::KeepArrangedOrder(const std::vector<std::string>& arranged) {
  bool changed = false;
  // The layout signals go out even if the order turns out the same; Edited is sent only for a real
  // change.
  Reorder([&] { changed = editor_.KeepArrangedOrder(arranged); });
  if (changed) emit Edited();
  return changed;
}

bool AccountTableModel::SortByServerName() {
  // Asked first, so a sort that cannot be done sends no layout signals.
  if (!editor_.CanSortByServerName()) return false;
  Reorder([this] { editor_.SortByServerName(); });
  emit Edited();
  return true;
}

RowChange AccountTableModel::Undo() {
  return Apply(editor_.NextUndoChange(), &AccountEditor::Undo);
}

RowChange AccountTableModel::Redo() {
  return Apply(editor_.NextRedoChange(), &AccountEditor::Redo);
}

// Undo and Redo share this path: the coming change is read from the editor before the step runs,
// and the step is passed along as a callback.
RowChange AccountTableModel::Apply(RowChange change, bool (AccountEditor::*step)()) {
  return ApplyChange(change, [&editor = editor_, step] { (editor.*step)(); });
}

int AccountTableModel::rowCount(const QModelIndex& parent) const {
  // Rows have no children; without the zero, a tree view would find the whole list again beneath
  // every row.
  return parent.isValid() ? 0 : static_cast<int>(editor_.RowCount());
}

int AccountTableModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : kColumnCount;
}

QVariant AccountTableModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= rowCount()) return {};
  const AccountRow& row = editor_.RowAt(static_cast<std::size_t>(index.row()));
  const auto position = static_cast<std::size_t>(index.row());
  const bool markColumn = index.column() == kAcctColumn;
  switch (role) {
    case Qt::DisplayRole:
      return FromUtf8(CellOf(editor_, position, index.column()).text);
    case Qt::ToolTipRole:  // the whole text, also where the column cuts it off
      if (markColumn) {
        const std::string tip = RowMarkToolTip(editor_, position, editor_.DefaultAccount());
        // A mark's explanation takes precedence over the cell's own text, which is the fallback
        // for unmarked rows.
        if (!tip.empty()) return FromUtf8(tip);
      }
      return FromUtf8(CellOf(editor_, position, index.column()).text);
    case Qt::AccessibleTextRole:  // the marks a picture and bold type show
      if (!markColumn) return {};
      return FromUtf8(
          RowAccessibleText(CellOf(editor_, position, index.column()).text,
                            RowMarkToolTip(editor_, position, editor_.DefaultAccount())));
    case Qt::AccessibleDescriptionRole:
      if (!markColumn) return {};
      return FromUtf8(RowMarkToolTip(editor_, position, editor_.DefaultAccount()));
    case Qt::DecorationRole:
      if (!markColumn) return {};
      switch (RowMarkOf(editor_, position, editor_.DefaultAccount())) {
        case RowMark::kDefault:
          return DefaultMarkIcon();
        case RowMark::kSkipped:
          return ThemeIcon(QStringLiteral("action-unavailable"), *QApplication::style(),
                           QStyle::SP_MessageBoxCritical);
        case RowMark::kNotInOrder:
          return ThemeIcon(QStringLiteral("dialog-warning"), *QApplication::style(),
                           QStyle::SP_MessageBoxWarning);
        case RowMark::kNone:
          return {};
      }
      return {};
    case Qt::FontRole:
      // Uses the remembered position, unlike the icon, which asks the editor afresh; the two agree
      // only while markedRow_ is kept current. An empty value matches no row.
      if (markColumn && markedRow_ == position) {
        return DefaultMarkFont();
      }
      return {};
    case Qt::ForegroundRole:
      // A text that stands in for a missing detail is muted: a Local Folders row
      // without a server link is normal, not an error.
      if (CellOf(editor_, position, index.column()).diagnostic) {
        return QGuiApplication::palette().color(QPalette::PlaceholderText);
      }
      return {};
    case kAccountNumberRole:
      if (index.column() != kAcctColumn) return {};
      // Copied with an explicit length and without text conversion, so the number keeps its exact
      // bytes.
      return QByteArray(row.accountNumber.data(), static_cast<qsizetype>(row.accountNumber.size()));
    default:
      return {};
  }
}

QVariant AccountTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
  // The range check protects the array lookup below.
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 ||
      section >= kColumnCount) {
    return {};
  }
  return FromUtf8(Tr(Columns()[static_cast<std::size_t>(section)].title));
}

}  // namespace quenmarch
