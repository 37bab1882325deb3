#pragma once

// The program's one window: the account list, the Save action and the first-show
// flow that picks, remembers and loads the preferences file.

#include <QIcon>
#include <QMainWindow>
#include <string>
#include <vector>

#include "prefs/preference_index.h"

class QAction;
class QActionGroup;
class QToolBar;
class QToolButton;
class QTreeWidget;
class QWidget;

namespace quenmarch {

class Clock;
class Dialogs;

class TformMain : public QMainWindow {
  Q_OBJECT

 public:
  // The item data role of a row's first column that holds the account number's
  // original bytes (a QByteArray); the caption is only its UTF-8 reading.
  static constexpr int kAccountNumberRole = Qt::UserRole;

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
  bool OpenPreferences(const std::string& fileName);

  void FillAccountList();

  // The account numbers of the rows, in row order, as their original bytes.
  std::vector<std::string> RowAccountNumbers() const;
  // "account" + each row's number, joined with commas.
  std::string BuildAccountOrder() const;

  const std::string& PrefsFileName() const { return PrefsFileName_; }
  const PreferenceIndex& Preferences() const { return preferences_; }

 public slots:
  void aSaveExecute();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void CreateComponents();
  // Moves the selected row for Ctrl+Up/Down; true when the key was handled.
  bool lvAccountsKeyDown(int key, Qt::KeyboardModifiers shift);
  void MoveSelectedRow(int step);
  // Shows the selection only while the list has the keyboard focus.
  void ShowSelection(bool visible);
  void ShowErrorBox(const std::string& message);

  Dialogs& dialogs_;
  const Clock& clock_;

  // Components, named as their objectName. Qt has no cool bar, action list or
  // manifest component: see CreateComponents for how each is mapped.
  QTreeWidget* lvAccounts = nullptr;
  QWidget* coolbarMain = nullptr;
  QToolBar* toolbarMain = nullptr;
  QActionGroup* alMain = nullptr;
  QIcon ilMain;
  QAction* aSave = nullptr;
  QToolButton* ToolButton1 = nullptr;

  std::string PrefsFileName_;
  PreferenceIndex preferences_;  // AccountGroups, IdentityGroups, ServerGroups
};

}  // namespace quenmarch
