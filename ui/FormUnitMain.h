#pragma once

// The program's one window: the account list, the tool bar and menus, the
// status bar. It decides nothing: the document holds the file and runs every
// flow, the editing unit every change of the order; this maps Qt's keys,
// clicks, drops and dialogs onto them and draws what they hold.

#include <QIcon>
#include <QLabel>
#include <QMainWindow>
#include <array>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "document/commands.h"
#include "document/document.h"
#include "ui/account_table_model.h"
#include "ui/dialog_prompts.h"

class QAction;
class QActionGroup;
class QCloseEvent;
class QMenu;
class QPoint;
class QTimer;
class QToolBar;
class QToolButton;
class QWidget;

namespace quenmarch {

class AccountListView;
class Clock;
class Dialogs;

class TformMain : public QMainWindow, private DocumentView {
  Q_OBJECT
  Q_DISABLE_COPY_MOVE(TformMain)

 public:
  static constexpr int kAccountNumberRole = AccountTableModel::kAccountNumberRole;

  // The dialogs and the clock are the caller's and outlive the window.
  TformMain(Dialogs& dialogs, const Clock& clock, QWidget* parent = nullptr);
  ~TformMain() override;

  // First show (Document::Start). False when start-up ends here; the program
  // then ends without showing the window.
  bool FormShow();
  // Makes the file the window's and lists it (Document::Open).
  bool OpenPreferences(const std::string& fileName);
  // Before the list is replaced or the window closes (Document::MayLeave).
  bool SaveOrDiscardChanges();
  // Lists the loaded file's accounts again (Document::FillAccountList).
  void FillAccountList() { document_.FillAccountList(); }

  // The account numbers of the rows, in row order, as their original bytes.
  std::vector<std::string> RowAccountNumbers() const;
  // "account" + each row's number, joined with commas.
  std::string BuildAccountOrder() const;

  const std::string& PrefsFileName() const { return document_.FileName(); }
  const AccountEditor& Editor() const { return document_.Editor(); }

 public slots:
  void aSaveExecute();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void showEvent(QShowEvent* event) override;
  // A menu item without a status tip would wipe the document's status line for
  // good as the pointer crosses it; the line is put back instead.
  bool event(QEvent* event) override;

 private:
  // DocumentView.
  void RowsReplacing() override;
  void RowsReplaced() override;
  void RowMarksChanged() override;
  void StateChanged() override;

  void CreateComponents();
  void CreateActions();
  void CreateToolBar();
  void CreateMenus();
  // Adds the entries' actions to the menu (the Open Profile entry as mnuOpenProfile).
  void FillMenu(QMenu& menu, std::span<const MenuEntry> entries);
  void CreateList();
  QAction* NewAction(const CommandSpec& command);
  QAction* ActionOf(Command command) const { return actions_[static_cast<std::size_t>(command)]; }
  // What each command does in this window.
  void Run(Command command);
  // Edit > Identities... and Edit > Outgoing Servers...: the list's dialog.
  void ArrangeList(OrderedList kind);

  // File ▸ Open Profile, filled each time it opens: the profiles by name.
  void FillOpenProfileMenu();

  // The list's keys; true when the key was one of the moves and was handled.
  bool lvAccountsKeyDown(int key, Qt::KeyboardModifiers modifiers);
  bool IsMoveKey(int key, Qt::KeyboardModifiers modifiers) const;
  // Type-ahead (Document::TypeAhead); true when the key belonged to it.
  bool TypeAhead(const QString& text);
  void ShowContextMenu(const QPoint& position);
  // The selected row, or -1.
  int SelectedRow() const;
  std::optional<std::size_t> Selected() const;
  void SelectRow(int row);
  void MoveSelectedRow(int step);
  void MoveSelectedRowToEnd(bool top);
  void SortByServerName();
  void UndoOrRedo(bool undo);
  // After every edit and every document change: title marker, the actions'
  // enabled states, the status line, the wait's timer.
  void UpdateState();
  // The document's status line and its details in the status bar.
  void ShowStatus();
  // What the status bar keeps of its width from its message: its margins and
  // the size grip.
  static constexpr int kStatusMargins = 32;
  // The bar above the list that says what would stop a Save; hidden while empty.
  void CreateWarningBar();
  // The size, place and column widths of the last run, from the settings
  // store, and back into it at the close. Only a window that went through
  // FormShow writes them, so that a window made for a test leaves the store alone.
  void RestorePlacement();
  void RememberPlacement() const;
  // Shows the selection only while the list has the keyboard focus.
  void ShowSelection(bool visible);

  Dialogs& dialogs_;
  DialogPrompts prompts_;
  Document document_;
  bool widenedForTitles_ = false;

  // Components, named as their objectName. Qt has no cool bar, action list or
  // manifest component: see CreateComponents for how each is mapped.
  AccountListView* lvAccounts = nullptr;
  QWidget* coolbarMain = nullptr;
  QLabel* lblWarnings = nullptr;  // what would stop a Save, above the list
  QToolBar* toolbarMain = nullptr;
  QActionGroup* alMain = nullptr;
  QIcon ilMain;
  QAction* aSave = nullptr;
  QToolButton* ToolButton1 = nullptr;

  // Every command's action, by Command; aSave is one of them.
  std::array<QAction*, std::tuple_size_v<std::decay_t<decltype(Commands())>>> actions_{};
  // The menus come from the document's menu table (mnuFile, mnuEdit, mnuHelp).
  QMenu* mnuOpenProfile = nullptr;
  QMenu* mnuRow = nullptr;  // the context menu of a row

  AccountTableModel* model_ = nullptr;
  // Drives Document::WaitTick while the document waits for Thunderbird.
  QTimer* waitTimer_ = nullptr;
  bool remembersPlacement_ = false;
};

}  // namespace quenmarch
