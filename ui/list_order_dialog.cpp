/*
 * Builds the dialog around one ListOrderDocument and wires its commands. A key or a button
 * triggers a QAction, which ends in Run; Run changes the list through the model, or calls Save on
 * the list directly. The model's Edited signal and changes of the selection both lead to
 * UpdateState, which reads the title, the status and the enabled commands back from the list.
 * Drops reach the model through the view and not through Run. SetList creates the model and the
 * view, so it has to come before any command or selection call.
 */
#include "ui/list_order_dialog.h"

#include <QAction>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeySequence>
#include <QLabel>
#include <QPushButton>
#include <QTreeView>
#include <QVBoxLayout>
#include <string_view>

#include "document/list_order_texts.h"
#include "translation/translate.h"
#include "ui/account_list_view.h"
#include "ui/list_order_model.h"

namespace quenmarch {
namespace {

QString FromUtf8(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The list's first column starts this wide; the second takes the rest.
constexpr int kFirstColumnWidth = 200;

}  // namespace

TformListOrder::TformListOrder(Dialogs& dialogs, QWidget* parent)
    : QDialog(parent), prompts_(dialogs, this) {
  setObjectName(QStringLiteral("formListOrder"));
  resize(560, 300);
}

TformListOrder::~TformListOrder() = default;

// Call it once per dialog: it creates the widgets and the layout together with the model.
void TformListOrder::SetList(ListOrderDocument& list) {
  list_ = &list;
  model_ = new ListOrderModel(list, this);

  // The main list's view: its row heights, its drop line and drag picture.
  auto* view = new AccountListView(this);
  // The member is a plain QTreeView; the local `view` keeps the derived type that SetFillingColumn
  // needs.
  lvEntries = view;
  lvEntries->setObjectName(QStringLiteral("lvEntries"));
  lvEntries->setModel(model_);
  lvEntries->setRootIsDecorated(false);
  lvEntries->setItemsExpandable(false);
  lvEntries->setUniformRowHeights(true);
  lvEntries->setSelectionMode(QAbstractItemView::SingleSelection);
  lvEntries->setSelectionBehavior(QAbstractItemView::SelectRows);
  lvEntries->setAllColumnsShowFocus(true);
  lvEntries->setEditTriggers(QAbstractItemView::NoEditTriggers);
  lvEntries->setDragEnabled(true);
  lvEntries->setAcceptDrops(true);
  lvEntries->setDropIndicatorShown(true);
  lvEntries->setDragDropOverwriteMode(false);
  lvEntries->setDragDropMode(QAbstractItemView::InternalMove);
  lvEntries->setDefaultDropAction(Qt::MoveAction);
  lvEntries->setToolTip(FromUtf8(list.ListHint()));
  lvEntries->header()->setSectionsClickable(false);
  lvEntries->header()->setSectionsMovable(false);
  lvEntries->header()->resizeSection(0, kFirstColumnWidth);
  view->SetFillingColumn(1);

  auto* buttons = new QVBoxLayout;
  for (const Command command : list.DialogCommands()) {
    const CommandSpec& spec = CommandOf(command);
    auto* action = new QAction(FromUtf8(Tr(spec.caption)), this);
    action->setObjectName(FromUtf8(spec.name));
    QList<QKeySequence> keys;
    for (const std::string_view key : spec.keys) {
      // Unused key slots are empty and must not become empty shortcuts.
      if (!key.empty()) keys << QKeySequence(FromUtf8(key), QKeySequence::PortableText);
    }
    action->setShortcuts(keys);
    // The action sits in no menu, so its shortcuts work only once it is added to the dialog.
    addAction(action);
    connect(action, &QAction::triggered, this, [this, command] { Run(command); });
    actions_[command] = action;

    auto* button = new QPushButton(FromUtf8(Tr(spec.caption)), this);
    // Drops the name's first letter: a command named aSave would get the button btnSave.
    button->setObjectName(QStringLiteral("btn") + FromUtf8(spec.name).mid(1));
    // Buttons in a QDialog are auto-default, so Enter would otherwise press one of them.
    button->setAutoDefault(false);
    // The click goes through the action, so keys and buttons share one path and a disabled action
    // does nothing.
    connect(button, &QPushButton::clicked, action, &QAction::trigger);
    buttons->addWidget(button);
    buttons_[command] = button;
  }
  buttons->addStretch(1);
  btnClose = new QPushButton(FromUtf8(Tr(kCloseButton)), this);
  btnClose->setObjectName(QStringLiteral("btnClose"));
  btnClose->setAutoDefault(false);
  // Leads to the same reject() as Escape, so MayClose is asked either way.
  connect(btnClose, &QPushButton::clicked, this, &TformListOrder::reject);
  buttons->addWidget(btnClose);

  lblStatus = new QLabel(this);
  lblStatus->setObjectName(QStringLiteral("lblStatus"));
  lblStatus->setWordWrap(true);
  lblStatus->setTextFormat(Qt::PlainText);
  lblStatus->setTextInteractionFlags(Qt::TextSelectableByMouse);

  auto* row = new QHBoxLayout;
  row->addWidget(lvEntries, 1);
  row->addLayout(buttons);
  auto* column = new QVBoxLayout(this);
  column->addLayout(row, 1);
  column->addWidget(lblStatus);

  connect(model_, &ListOrderModel::Edited, this, &TformListOrder::UpdateState);
  // Connected after setModel, because setModel gives the view a new selection model.
  connect(lvEntries->selectionModel(), &QItemSelectionModel::selectionChanged, this,
          &TformListOrder::UpdateState);
  if (list.RowCount() > 0) SelectRow(0);
  lvEntries->setFocus();
  // An empty list selects nothing and so sends no signal; the first state is drawn by hand.
  UpdateState();
}

void TformListOrder::reject() {
  if (list_ == nullptr || list_->MayClose()) QDialog::reject();
  // Also runs when the dialog stays open, as MayClose may have changed the list's state.
  UpdateState();
}

void TformListOrder::Run(Command command) {
  switch (command) {
    case Command::kUndo:
    case Command::kRedo:
      UndoOrRedo(command == Command::kUndo);
      break;
    case Command::kSetAsDefault:
      if (const std::optional<std::size_t> row = Selected()) {
        model_->SetAsDefault(static_cast<int>(*row));
      }
      break;
    case Command::kSave:
      list_->Save();
      // The save bypasses the model, so the model is told to emit Edited, which redraws the marks,
      // the title and the buttons.
      model_->Saved();
      break;
    default:
      MoveSelected(command);
      break;
  }
}

void TformListOrder::MoveSelected(Command command) {
  const std::optional<std::size_t> selected = Selected();
  if (!selected || !list_->Enabled(command, selected)) return;
  const int from = static_cast<int>(*selected);
  const int last = model_->rowCount() - 1;
  int to = 0;
  switch (command) {
    case Command::kMoveUp:
      // A target outside the list is harmless: with 4 rows, moving row 3 down asks for row 4,
      // whose destination child 5 exceeds the row count, and moveRows refuses it.
      to = from - 1;
      break;
    case Command::kMoveDown:
      to = from + 1;
      break;
    case Command::kMoveToTop:
      to = 0;
      break;
    case Command::kMoveToBottom:
      to = last;
      break;
    default:
      return;
  }
  // The selection follows the moved row by itself: a move is one model change.
  if (model_->MoveRow(from, to)) lvEntries->scrollTo(model_->index(to, 0));
}

void TformListOrder::UndoOrRedo(bool undo) {
  const RowChange change = undo ? model_->Undo() : model_->Redo();
  // `to` is where the step has put the row, so it is read as a position in the new order. Other
  // kinds of change select nothing here.
  if (change.kind == RowChange::Kind::kMove) SelectRow(static_cast<int>(change.to));
}

std::optional<std::size_t> TformListOrder::Selected() const {
  const QModelIndexList rows = lvEntries->selectionModel()->selectedRows();
  // The view allows a single selection, so the first entry is the only one.
  if (rows.isEmpty()) return std::nullopt;
  return static_cast<std::size_t>(rows.front().row());
}

void TformListOrder::SelectRow(int row) {
  const QModelIndex index = model_->index(row, 0);
  // A row outside the list gives an invalid index and leaves the selection as it is.
  if (!index.isValid()) return;
  lvEntries->selectionModel()->setCurrentIndex(
      index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
  lvEntries->scrollTo(index);
}

void TformListOrder::UpdateState() {
  if (list_ == nullptr) return;
  const std::optional<std::size_t> selected = Selected();
  for (const auto& [command, action] : actions_) {
    const bool enabled = list_->Enabled(command, selected);
    action->setEnabled(enabled);
    // A push button does not follow its action's state, so both are set.
    buttons_[command]->setEnabled(enabled);
  }
  // Qt shows the [*] as the modified mark, or hides it, according to setWindowModified.
  setWindowTitle(FromUtf8(list_->Title()) + QStringLiteral("[*]"));
  setWindowModified(list_->ShowsModified());
  lblStatus->setText(FromUtf8(list_->Status().text));
}

}  // namespace quenmarch
