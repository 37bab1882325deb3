// The account list's keys, type-ahead, context menu and hidden selection.

#include <QApplication>
#include <QColor>
#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QPalette>
#include <QStatusBar>
#include <chrono>

#include "ui/FormUnitMain.h"
#include "ui/account_list_view.h"

namespace quenmarch {

bool TformMain::eventFilter(QObject* watched, QEvent* event) {
  if (watched == statusBar() && event->type() == QEvent::Resize) ShowStatus();
  if (watched == lvAccounts) {
    switch (event->type()) {
      case QEvent::ShortcutOverride: {
        // The moves' keys are also the actions' shortcuts; claimed here, they
        // reach the list as key presses (auto-repeats included) and act on the
        // list's own selection.
        const auto* key = static_cast<QKeyEvent*>(event);
        if (IsMoveKey(key->key(), key->modifiers())) {
          event->accept();
          return true;
        }
        break;
      }
      case QEvent::KeyPress: {
        const auto* key = static_cast<QKeyEvent*>(event);
        // True stops the list's own step for this key, auto-repeats included.
        if (lvAccountsKeyDown(key->key(), key->modifiers())) return true;
        if (TypeAhead(key->text())) return true;
        break;
      }
      case QEvent::FocusIn:
        ShowSelection(true);
        break;
      case QEvent::FocusOut:
        // A menu, the context menu or a box takes the focus for a moment and
        // acts on the selected row: the row stays marked while it is open.
        switch (static_cast<QFocusEvent*>(event)->reason()) {
          case Qt::PopupFocusReason:
          case Qt::MenuBarFocusReason:
          case Qt::ActiveWindowFocusReason:
            break;
          default:
            ShowSelection(false);
            break;
        }
        break;
      default:
        break;
    }
  }
  return QMainWindow::eventFilter(watched, event);
}

// Ctrl+Up/Down (Shift as well, as before) and Thunderbird's Alt+Up/Down move one
// step; Alt+Home/End to the ends. Ctrl+Home/End stay the list's navigation.
bool TformMain::IsMoveKey(int key, Qt::KeyboardModifiers modifiers) const {
  const bool ctrl = modifiers.testFlag(Qt::ControlModifier);
  const bool alt = modifiers.testFlag(Qt::AltModifier);
  switch (key) {
    case Qt::Key_Up:
    case Qt::Key_Down:
      return ctrl || alt;
    case Qt::Key_Home:
    case Qt::Key_End:
      return alt;
    default:
      return false;
  }
}

// Every press, the first and each auto-repeat alike, moves the selected account
// and keeps it selected: the move is complete on the press, so neither the
// list's own arrow step nor the order in which the keys are released has
// anything left to change.
bool TformMain::lvAccountsKeyDown(int key, Qt::KeyboardModifiers modifiers) {
  if (!IsMoveKey(key, modifiers)) return false;
  switch (key) {
    case Qt::Key_Up:
      MoveSelectedRow(-1);
      break;
    case Qt::Key_Down:
      MoveSelectedRow(1);
      break;
    case Qt::Key_Home:
      MoveSelectedRowToEnd(true);
      break;
    default:
      MoveSelectedRowToEnd(false);
      break;
  }
  return true;
}

bool TformMain::TypeAhead(const QString& text) {
  const TypeAheadResult result = document_.TypeAhead(text.toUtf8().toStdString(),
                                                     std::chrono::steady_clock::now(), Selected());
  if (result.select) SelectRow(static_cast<int>(*result.select));
  return result.handled;
}

void TformMain::ShowContextMenu(const QPoint& position) {
  const QModelIndex index = lvAccounts->indexAt(position);
  if (!index.isValid()) return;
  SelectRow(index.row());
  mnuRow->popup(lvAccounts->viewport()->mapToGlobal(position));
}

// Item views draw the selection alike with or without the keyboard focus (only an
// inactive window changes the colour), so a list without the focus gets a
// palette in which the highlight is the background. While a box makes the
// window inactive the row is drawn in the inactive colours, which some themes
// (Fusion among them) make the active ones and others make the background:
// there a paler highlight keeps the row in sight and apart from the active one.
void TformMain::ShowSelection(bool visible) {
  QPalette palette = QApplication::palette(lvAccounts);
  if (visible) {
    const QColor active = palette.color(QPalette::Active, QPalette::Highlight);
    const QColor base = palette.color(QPalette::Inactive, QPalette::Base);
    const QColor inactive = palette.color(QPalette::Inactive, QPalette::Highlight);
    if (inactive == active || inactive == base) {
      palette.setColor(QPalette::Inactive, QPalette::Highlight,
                       QColor((active.red() + base.red()) / 2, (active.green() + base.green()) / 2,
                              (active.blue() + base.blue()) / 2));
      palette.setColor(QPalette::Inactive, QPalette::HighlightedText,
                       palette.color(QPalette::Inactive, QPalette::Text));
    }
  } else {
    for (const auto group : {QPalette::Active, QPalette::Inactive}) {
      palette.setColor(group, QPalette::Highlight, palette.color(group, QPalette::Base));
      palette.setColor(group, QPalette::HighlightedText, palette.color(group, QPalette::Text));
    }
  }
  lvAccounts->setPalette(palette);
}

}  // namespace quenmarch
