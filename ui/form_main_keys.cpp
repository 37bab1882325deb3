// The keyboard reordering of the account list and the hidden selection.

#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QList>
#include <QPalette>
#include <QTreeWidget>
#include <QTreeWidgetItem>

#include "ui/FormUnitMain.h"

namespace quenmarch {
namespace {

// Holds off the list's drawing while rows move, so it is redrawn once at the end.
class UpdateBlock {
 public:
  explicit UpdateBlock(QWidget& widget) : widget_(widget) { widget_.setUpdatesEnabled(false); }
  ~UpdateBlock() { widget_.setUpdatesEnabled(true); }
  UpdateBlock(const UpdateBlock&) = delete;
  UpdateBlock& operator=(const UpdateBlock&) = delete;

 private:
  QWidget& widget_;
};

}  // namespace

bool TformMain::eventFilter(QObject* watched, QEvent* event) {
  if (watched == lvAccounts) {
    switch (event->type()) {
      case QEvent::KeyPress: {
        const auto* key = static_cast<QKeyEvent*>(event);
        // True stops the list's own step for this key, auto-repeats included.
        return lvAccountsKeyDown(key->key(), key->modifiers());
      }
      case QEvent::FocusIn:
        ShowSelection(true);
        break;
      case QEvent::FocusOut:
        ShowSelection(false);
        break;
      default:
        break;
    }
  }
  return QMainWindow::eventFilter(watched, event);
}

// Every press of Ctrl+Up/Down, the first and each auto-repeat alike, moves the
// selected account one row and keeps it selected: the move is complete on the
// press, so neither the list's own arrow step nor the order in which the keys
// are released has anything left to change.
bool TformMain::lvAccountsKeyDown(int key, Qt::KeyboardModifiers shift) {
  if (!shift.testFlag(Qt::ControlModifier)) return false;
  if (key != Qt::Key_Up && key != Qt::Key_Down) return false;
  MoveSelectedRow(key == Qt::Key_Up ? -1 : 1);
  return true;
}

void TformMain::MoveSelectedRow(int step) {
  const QList<QTreeWidgetItem*> selected = lvAccounts->selectedItems();
  if (selected.isEmpty()) return;
  QTreeWidgetItem* row = selected.front();
  const int from = lvAccounts->indexOfTopLevelItem(row);
  const int to = from + step;
  if (from < 0 || to < 0 || to >= lvAccounts->topLevelItemCount()) return;

  const UpdateBlock block(*lvAccounts);
  // Taking the item out and putting it back keeps the item itself: its texts,
  // its data and anything else it holds move with it.
  lvAccounts->takeTopLevelItem(from);
  lvAccounts->insertTopLevelItem(to, row);
  lvAccounts->setCurrentItem(row, 0,
                             QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
  lvAccounts->scrollToItem(row);
}

// Item views draw the selection alike with or without the keyboard focus (only an
// inactive window changes the colour), so a list without the focus gets a
// palette in which the highlight is the background.
void TformMain::ShowSelection(bool visible) {
  QPalette palette = QApplication::palette(lvAccounts);
  if (!visible) {
    for (const auto group : {QPalette::Active, QPalette::Inactive}) {
      palette.setColor(group, QPalette::Highlight, palette.color(group, QPalette::Base));
      palette.setColor(group, QPalette::HighlightedText, palette.color(group, QPalette::Text));
    }
  }
  lvAccounts->setPalette(palette);
}

}  // namespace quenmarch
