#pragma once

// Edit > Identities... and Edit > Outgoing Servers...: a modal dialog with the
// list, its moves, undo and Save. It decides nothing: the document's list holds
// the rows, the commands' states, the texts and the Save; this maps keys,
// buttons and drops onto it and draws.

#include <QDialog>
#include <map>
#include <optional>

#include "document/commands.h"
#include "document/list_order_document.h"
#include "ui/dialog_prompts.h"

class QAction;
class QLabel;
class QPushButton;
class QTreeView;

namespace quenmarch {

class Dialogs;
class ListOrderModel;

class TformListOrder final : public QDialog {
  Q_OBJECT
  Q_DISABLE_COPY_MOVE(TformListOrder)

 public:
  TformListOrder(Dialogs& dialogs, QWidget* parent);
  ~TformListOrder() override;

  // The prompts the list asks through: its boxes stand over this dialog.
  Prompts& DialogPrompts() { return prompts_; }
  // Shows the list; it is the caller's and outlives the dialog.
  void SetList(ListOrderDocument& list);

 public slots:
  // Closing asks about an unsaved order first.
  void reject() override;

 private:
  void Run(Command command);
  void MoveSelected(Command command);
  void UndoOrRedo(bool undo);
  std::optional<std::size_t> Selected() const;
  void SelectRow(int row);
  void UpdateState();

  quenmarch::DialogPrompts prompts_;
  ListOrderDocument* list_ = nullptr;
  ListOrderModel* model_ = nullptr;
  QTreeView* lvEntries = nullptr;
  QLabel* lblStatus = nullptr;
  QPushButton* btnClose = nullptr;
  std::map<Command, QAction*> actions_;
  std::map<Command, QPushButton*> buttons_;
};

}  // namespace quenmarch
