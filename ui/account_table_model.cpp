#include "ui/account_table_model.h"

#include <QApplication>
#include <QByteArray>
#include <QFont>
#include <QGuiApplication>
#include <QMimeData>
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

constexpr auto kRowMimeType = "application/x-quenmarch-account-row";

ShownCell CellOf(const AccountEditor& editor, std::size_t position, int column) {
  return Columns()[static_cast<std::size_t>(column)].cell(editor, position);
}

// Where beginMoveRows wants the row to go: the row before which it is put,
// counted before it is taken out.
int DestinationChild(std::size_t from, std::size_t to) {
  return static_cast<int>(to > from ? to + 1 : to);
}

}  // namespace

AccountTableModel::AccountTableModel(AccountEditor& editor, QObject* parent)
    : QAbstractTableModel(parent), editor_(editor) {
  // Connected first, so the marks are current for everyone else told of a change.
  connect(this, &AccountTableModel::Edited, this, &AccountTableModel::RefreshMarks);
}

void AccountTableModel::Load(std::vector<AccountRow> rows, std::string storedDefault) {
  beginResetModel();
  editor_.Load(std::move(rows), std::move(storedDefault));
  markedRow_ = editor_.DefaultAccount().position;
  endResetModel();
  emit Edited();
}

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
  for (const auto& marked : {before, markedRow_}) {
    if (marked && *marked < editor_.RowCount()) {
      const QModelIndex cell = index(static_cast<int>(*marked), kAcctColumn);
      emit dataChanged(cell, cell);
    }
  }
}

bool AccountTableModel::SetAsDefault(int row) {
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
  if (editor_.RowCount() == 0) return;
  emit dataChanged(index(0, kAcctColumn),
                   index(static_cast<int>(editor_.RowCount()) - 1, kAcctColumn));
}

bool AccountTableModel::MoveRow(int from, int to) {
  if (from < 0 || to < 0) return false;
  return moveRows({}, from, 1, {},
                  DestinationChild(static_cast<std::size_t>(from), static_cast<std::size_t>(to)));
}

bool AccountTableModel::moveRows(const QModelIndex& sourceParent, int sourceRow, int count,
                                 const QModelIndex& destinationParent, int destinationChild) {
  if (sourceParent.isValid() || destinationParent.isValid() || count != 1 || sourceRow < 0 ||
      destinationChild < 0 || destinationChild > rowCount()) {
    return false;
  }
  const auto from = static_cast<std::size_t>(sourceRow);
  const auto to = static_cast<std::size_t>(destinationChild > sourceRow ? destinationChild - 1
                                                                        : destinationChild);
  if (from == to || from >= editor_.RowCount()) return false;
  beginMoveRows({}, sourceRow, sourceRow, {}, destinationChild);
  editor_.Move(from, to);
  endMoveRows();
  emit Edited();
  return true;
}

template <typename Change>
void AccountTableModel::Reorder(Change change) {
  // The view's selection and current row follow their rows through the new order.
  emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
  const QModelIndexList before = persistentIndexList();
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
  changePersistentIndexList(before, after);
  emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

bool AccountTableModel::KeepArrangedOrder(const std::vector<std::string>& arranged) {
  bool changed = false;
  Reorder([&] { changed = editor_.KeepArrangedOrder(arranged); });
  if (changed) emit Edited();
  return changed;
}

bool AccountTableModel::SortByServerName() {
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

RowChange AccountTableModel::Apply(RowChange change, bool (AccountEditor::*step)()) {
  switch (change.kind) {
    case RowChange::Kind::kNone:
      return change;
    case RowChange::Kind::kMove:
      beginMoveRows({}, static_cast<int>(change.from), static_cast<int>(change.from), {},
                    DestinationChild(change.from, change.to));
      (editor_.*step)();
      endMoveRows();
      break;
    case RowChange::Kind::kReorder:
      Reorder([&editor = editor_, step] { (editor.*step)(); });
      break;
    case RowChange::Kind::kOther:  // another default: Edited redraws the marked rows
      (editor_.*step)();
      break;
  }
  emit Edited();
  return change;
}

int AccountTableModel::rowCount(const QModelIndex& parent) const {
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
          return ThemeIcon(QStringLiteral("emblem-default"), *QApplication::style(),
                           QStyle::SP_DialogApplyButton);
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
      if (markColumn && markedRow_ == position) {
        QFont bold = QApplication::font();
        bold.setBold(true);
        return bold;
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
      return QByteArray(row.accountNumber.data(), static_cast<qsizetype>(row.accountNumber.size()));
    default:
      return {};
  }
}

QVariant AccountTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 ||
      section >= kColumnCount) {
    return {};
  }
  return FromUtf8(Tr(Columns()[static_cast<std::size_t>(section)].title));
}

Qt::ItemFlags AccountTableModel::flags(const QModelIndex& index) const {
  // Only the space between rows takes a drop: a row dropped "on" a row would mean nothing.
  if (!index.isValid()) return Qt::ItemIsDropEnabled;
  return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled |
         Qt::ItemNeverHasChildren;
}

Qt::DropActions AccountTableModel::supportedDragActions() const { return Qt::MoveAction; }
Qt::DropActions AccountTableModel::supportedDropActions() const { return Qt::MoveAction; }

QStringList AccountTableModel::mimeTypes() const { return {QString::fromLatin1(kRowMimeType)}; }

QMimeData* AccountTableModel::mimeData(const QModelIndexList& indexes) const {
  if (indexes.isEmpty()) return nullptr;
  auto* data = new QMimeData();
  data->setData(QString::fromLatin1(kRowMimeType), QByteArray::number(indexes.front().row()));
  return data;
}

bool AccountTableModel::dropMimeData(const QMimeData* data, Qt::DropAction action, int row,
                                     int /*column*/, const QModelIndex& parent) {
  if (data == nullptr || action != Qt::MoveAction) return false;
  bool isNumber = false;
  const int from = data->data(QString::fromLatin1(kRowMimeType)).toInt(&isNumber);
  if (!isNumber || from < 0 || from >= rowCount()) return false;
  // Below the last row the view passes no row: the drop goes to the end.
  int before = row;
  if (parent.isValid()) before = parent.row();
  if (before < 0) before = rowCount();
  return moveRows({}, from, 1, {}, before);
}

}  // namespace quenmarch
