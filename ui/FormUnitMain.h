#pragma once

// The program's one window: the account list with its moves, undo and redo, the
// tool bar and menus, the Save action and the flow that picks, remembers and
// loads the preferences file. The behaviour lives in the editing unit; this
// maps Qt's keys, clicks and drops onto it and draws what it holds.

#include <QElapsedTimer>
#include <QIcon>
#include <QMainWindow>
#include <optional>
#include <string>
#include <vector>

#include "prefs/preference_index.h"
#include "ui/account_table_model.h"

class QAction;
class QActionGroup;
class QCloseEvent;
class QMenu;
class QPoint;
class QToolBar;
class QToolButton;
class QTreeView;
class QWidget;

namespace quenmarch {

class Clock;
class Dialogs;

class TformMain : public QMainWindow {
  Q_OBJECT
  Q_DISABLE_COPY_MOVE(TformMain)

 public:
  static constexpr int kAccountNumberRole = AccountTableModel::kAccountNumberRole;

  // The dialogs and the clock are the caller's and outlive the window.
  TformMain(Dialogs& dialogs, const Clock& clock, QWidget* parent = nullptr);
  ~TformMain() override;

  // First show: asks for the file, checks it, remembers it, loads and lists it.
  // Returns false when start-up ends here (dialog cancelled, name refused); the
  // program then ends without showing the window.
  bool FormShow();

  // Makes the file the window's preferences file, loads it and lists its
  // accounts. When it cannot be read the error box names it and the reason, the
  // list stays empty and Save is not offered. True when the file was loaded.
  // Every way of opening a file ends here.
  bool OpenPreferences(const std::string& fileName);

  // Before the list is replaced or the window closes: with an unsaved order,
  // asks whether to save it. False when the user cancels (or the save failed):
  // the caller then keeps the window as it is.
  bool SaveOrDiscardChanges();

  void FillAccountList();

  // The account numbers of the rows, in row order, as their original bytes.
  std::vector<std::string> RowAccountNumbers() const;
  // "account" + each row's number, joined with commas.
  std::string BuildAccountOrder() const;

  const std::string& PrefsFileName() const { return PrefsFileName_; }
  const PreferenceIndex& Preferences() const { return preferences_; }
  const AccountEditor& Editor() const { return model_->Editor(); }

 public slots:
  void aSaveExecute();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void CreateComponents();
  void CreateActions();
  void CreateToolBar();
  void CreateMenus();
  void CreateList();
  QAction* NewAction(const char* objectName, const QString& text, const char* iconName,
                     int fallbackIcon, const QList<QKeySequence>& keys, const QString& tip);

  // File ▸ Open…: the same choice, check and load as at start-up.
  void aOpenExecute();
  void aRestoreBackupExecute();
  // The open dialog proposing the remembered name, then the existence check; the
  // accepted full path, already remembered, or nothing (cancelled or refused).
  // `refusal` is the message for a name that is no existing file.
  std::optional<std::string> ChoosePreferencesFile(const QString& refusal);
  // The existence check of a chosen name, then remembering it: the name, or
  // nothing when it was refused (the box says `refusal`).
  std::optional<std::string> AcceptPreferencesFile(const std::string& chosen,
                                                   const QString& refusal);
  // What the open dialog proposes when no name is remembered: the default
  // Thunderbird profile's prefs.js (or the first profile that has one), else the
  // home folder, ending in "/".
  std::string FirstStartProposal() const;
  // File ▸ Open Profile, filled each time it opens: the profiles by name.
  void FillOpenProfileMenu();
  // Opens a profile's prefs.js as File ▸ Open… opens a chosen name.
  void OpenProfile(const std::string& prefsFile);
  // Saves the rows' order; true when the file was written.
  bool SaveAccountOrder();
  // Loads the file again after a Save found it changed, keeping the arranged
  // order for the accounts still there, new ones after them.
  void ReloadKeepingOrder();
  void ShowAbout();

  // The list's keys; true when the key was one of the moves and was handled.
  bool lvAccountsKeyDown(int key, Qt::KeyboardModifiers modifiers);
  bool IsMoveKey(int key, Qt::KeyboardModifiers modifiers) const;
  // Type-ahead: letters typed in quick succession select the next account whose
  // server name begins with them.
  bool TypeAhead(const QString& text);
  void ShowContextMenu(const QPoint& position);
  // The selected row, or -1.
  int SelectedRow() const;
  void SelectRow(int row);
  void MoveSelectedRow(int step);
  void MoveSelectedRowToEnd(bool top);
  void SortByServerName();
  void SetSelectedRowAsDefault();
  // After a load: the order entries Thunderbird skips, in the status bar.
  void ReportSkippedEntries();
  void UndoOrRedo(bool undo);
  // After every change: title marker, the actions' enabled states.
  void UpdateState();
  // Shows the selection only while the list has the keyboard focus.
  void ShowSelection(bool visible);
  void ShowErrorBox(const std::string& message);

  Dialogs& dialogs_;
  const Clock& clock_;

  // Components, named as their objectName. Qt has no cool bar, action list or
  // manifest component: see CreateComponents for how each is mapped.
  QTreeView* lvAccounts = nullptr;
  QWidget* coolbarMain = nullptr;
  QToolBar* toolbarMain = nullptr;
  QActionGroup* alMain = nullptr;
  QIcon ilMain;
  QAction* aSave = nullptr;
  QToolButton* ToolButton1 = nullptr;

  QAction* aOpen = nullptr;
  QAction* aRestoreBackup = nullptr;
  QAction* aQuit = nullptr;
  QAction* aUndo = nullptr;
  QAction* aRedo = nullptr;
  QAction* aMoveUp = nullptr;
  QAction* aMoveDown = nullptr;
  QAction* aMoveToTop = nullptr;
  QAction* aMoveToBottom = nullptr;
  QAction* aSortByServerName = nullptr;
  QAction* aSetAsDefault = nullptr;
  QAction* aAbout = nullptr;
  // Other commands add their entries to these menus.
  QMenu* mnuFile = nullptr;
  QMenu* mnuOpenProfile = nullptr;
  QMenu* mnuEdit = nullptr;
  QMenu* mnuHelp = nullptr;
  QMenu* mnuRow = nullptr;  // the context menu of a row

  AccountTableModel* model_ = nullptr;
  QString typed_;
  QElapsedTimer typedClock_;
  std::string PrefsFileName_;
  PreferenceIndex preferences_;  // AccountGroups, IdentityGroups, ServerGroups
};

}  // namespace quenmarch
