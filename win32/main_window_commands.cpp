// The commands of the main window (menus, tool bar, keys) and its start-up.

#include <windows.h>
// The other Win32 headers need windows.h before them.
#include <commctrl.h>

#include <algorithm>
#include <exception>
#include <optional>

#include "editor/account_marks.h"
#include "editor/window_texts.h"
#include "prefs/account_findings.h"
#include "prefs/file_error.h"
#include "profiles/profile_offer.h"
#include "regtools/last_file.h"
#include "save/backups.h"
#include "save/file_paths.h"
#include "save/profile_guard.h"
#include "save/save_preferences.h"
#include "win32/application_title.h"
#include "win32/dialogs.h"
#include "document/existing_file.h"
#include "win32/main_window.h"
#include "win32/resource_ids.h"
#include "win32/wide_text.h"

namespace quenmarch::win32 {

bool MainWindow::FormShow() {
  try {
    // A failed read leaves the name empty: the first start then proposes the
    // default Thunderbird profile, where there is one.
    ReadLastFile(prefsFileName_);
    if (prefsFileName_.empty()) prefsFileName_ = FirstStartPrefsFile(ProfilesToOffer());
    // The window is not on screen yet: the dialog and the box stand alone.
    const std::optional<std::string> chosen = dialogs_.AskPreferencesFile(nullptr, prefsFileName_);
    if (!chosen) return false;
    prefsFileName_ = *chosen;
    if (!IsExistingFile(prefsFileName_)) {
      dialogs_.ShowError(nullptr, "Error", std::string(kNoValidFileAtStartText));
      return false;
    }
    // Stored on every start that gets here; a failed write is not worth a word.
    WriteLastFile(prefsFileName_);
    OpenPreferences(prefsFileName_);
    return true;
  } catch (const std::exception& error) {
    // Nothing may escape towards the message loop; the user still learns why.
    dialogs_.ShowError(nullptr, ApplicationTitle(), error.what());
    return false;
  }
}

bool MainWindow::OpenPreferences(const std::string& fileName) {
  prefsFileName_ = fileName;
  SetStatus("");
  try {
    preferences_.LoadPreferences(prefsFileName_);
    loaded_ = true;
  } catch (const std::exception& error) {
    loaded_ = false;
    savable_ = false;
    FillAccountList();
    ShowErrorBox(error.what());
    return false;
  }
  // A README or any other text opened by mistake: nothing to arrange or save.
  savable_ = !preferences_.HoldsNoAccounts();
  FillAccountList();
  ReportSkippedEntries();
  if (!savable_) ShowErrorBox(NoAccountsText(prefsFileName_));
  return true;
}

void MainWindow::ReportSkippedEntries() {
  const SkippedEntriesReport report = SkippedEntriesReportOf(FindAccountProblems(preferences_));
  SetStatus(report.status);
  SendMessageW(status_, SB_SETTIPTEXTW, 0, reinterpret_cast<LPARAM>(Widen(report.details).c_str()));
}

void MainWindow::SetStatus(const std::string& text) {
  SendMessageW(status_, SB_SETTEXTW, 0, reinterpret_cast<LPARAM>(Widen(text).c_str()));
}

void MainWindow::OnCommand(int id) {
  switch (id) {
    case IDM_OPEN:
      OpenCommand();
      break;
    case IDM_SAVE:
      SaveCommand();
      break;
    case IDM_RESTORE_BACKUP:
      RestoreBackupCommand();
      break;
    case IDM_QUIT:
      SendMessageW(window_, WM_CLOSE, 0, 0);
      break;
    case IDM_MOVE_UP:
    case IDM_MOVE_DOWN:
    case IDM_MOVE_TOP:
    case IDM_MOVE_BOTTOM:
      MoveSelected(id);
      break;
    case IDM_SORT:
      SortCommand();
      break;
    case IDM_UNDO:
    case IDM_REDO:
      UndoRedoCommand(id == IDM_UNDO);
      break;
    case IDM_SET_DEFAULT:
      SetAsDefaultCommand();
      break;
    case IDM_ABOUT:
      dialogs_.ShowInformation(window_, std::string(kAboutCaption), AboutText(QUENMARCH_VERSION));
      break;
    default:
      if (id >= IDM_OPEN_PROFILE_FIRST && id <= IDM_OPEN_PROFILE_LAST) {
        OpenProfileCommand(static_cast<std::size_t>(id - IDM_OPEN_PROFILE_FIRST));
      }
      break;
  }
}

void MainWindow::SetAsDefaultCommand() {
  const int selected = SelectedRow();
  if (selected < 0 || !editor_.SetAsDefault(static_cast<std::size_t>(selected))) return;
  RowsChanged({RowChange::Kind::kOther, 0, 0}, selected);
}

void MainWindow::FillOpenProfileMenu(HMENU menu) {
  while (GetMenuItemCount(menu) > 0) DeleteMenu(menu, 0, MF_BYPOSITION);
  offeredProfiles_ = ProfilesToOffer();
  if (offeredProfiles_.empty()) {
    AppendMenuW(menu, MF_STRING | MF_GRAYED, IDM_OPEN_PROFILE_FIRST,
                Widen(kNoProfilesFoundText).c_str());
    return;
  }
  const std::size_t shown = std::min<std::size_t>(
      offeredProfiles_.size(), IDM_OPEN_PROFILE_LAST - IDM_OPEN_PROFILE_FIRST + 1);
  for (std::size_t i = 0; i < shown; ++i) {
    const ThunderbirdProfile& profile = offeredProfiles_[i];
    AppendMenuW(menu, static_cast<UINT>(MF_STRING | (profile.hasPrefs ? MF_ENABLED : MF_GRAYED)),
                IDM_OPEN_PROFILE_FIRST + i, Widen(ProfileMenuText(profile)).c_str());
  }
}

void MainWindow::OpenProfileCommand(std::size_t index) {
  if (index >= offeredProfiles_.size()) return;
  const std::string prefsFile = offeredProfiles_[index].prefsFile;
  if (!AllowDiscard()) return;
  AcceptAndOpen(prefsFile);
}

bool MainWindow::AcceptAndOpen(const std::string& chosen) {
  if (!IsExistingFile(chosen)) {
    dialogs_.ShowError(window_, "Error", std::string(kNoValidFileOnOpenText));
    return false;
  }
  WriteLastFile(chosen);
  return OpenPreferences(chosen);
}

void MainWindow::MoveSelected(int id) {
  const int selected = SelectedRow();
  if (selected < 0) return;
  const auto from = static_cast<std::size_t>(selected);
  const std::size_t last = editor_.RowCount() - 1;
  bool moved = false;
  std::size_t to = from;
  switch (id) {
    case IDM_MOVE_UP:
      moved = editor_.MoveUp(from);
      to = from - 1;
      break;
    case IDM_MOVE_DOWN:
      moved = editor_.MoveDown(from);
      to = from + 1;
      break;
    case IDM_MOVE_TOP:
      moved = editor_.MoveToTop(from);
      to = 0;
      break;
    case IDM_MOVE_BOTTOM:
      moved = editor_.MoveToBottom(from);
      to = last;
      break;
    default:
      return;
  }
  // The moved row stays selected; nothing happens at the ends.
  if (moved) RowsChanged({RowChange::Kind::kMove, from, to}, static_cast<int>(to));
}

void MainWindow::SortCommand() {
  const int selected = SelectedRow();
  const RowId kept = selected >= 0 ? editor_.RowIdAt(static_cast<std::size_t>(selected)) : 0;
  if (!editor_.SortByServerName()) return;
  RowsChanged({RowChange::Kind::kReorder, 0, 0},
              selected >= 0 ? static_cast<int>(editor_.PositionOf(kept)) : -1);
}

void MainWindow::UndoRedoCommand(bool undo) {
  const RowChange change = undo ? editor_.NextUndoChange() : editor_.NextRedoChange();
  const int selected = SelectedRow();
  const RowId kept = selected >= 0 ? editor_.RowIdAt(static_cast<std::size_t>(selected)) : 0;
  if (!(undo ? editor_.Undo() : editor_.Redo())) return;
  // A move takes the selection to the row it moved; a reorder keeps it on its row.
  int select = selected >= 0 ? static_cast<int>(editor_.PositionOf(kept)) : -1;
  if (change.kind == RowChange::Kind::kMove) select = static_cast<int>(change.to);
  RowsChanged(change, select);
}

bool MainWindow::SaveCommand() {
  if (!savable_) return false;
  try {
    // No question about user.js when the save would be refused anyway.
    RefuseIfThunderbirdHoldsProfile(prefsFileName_);
    // Thunderbird applies user.js at every start and would undo the saved order.
    const std::string userJs = UserJsSettingAccountOrder(FolderOf(prefsFileName_));
    if (!userJs.empty() && !dialogs_.AskToSave(window_, ApplicationTitle(),
                                               UserJsQuestionText(UserJsOverridesText(userJs)))) {
      return false;
    }
    const std::string backup =
        SavePreferences(prefsFileName_, RowAccountNumbers(), editor_.DefaultToSave(), clock_);
    editor_.MarkSaved();
    SetStatus(SavedStatusText(prefsFileName_, backup));
    SendMessageW(status_, SB_SETTIPTEXTW, 0, reinterpret_cast<LPARAM>(L""));
    UpdateCommands();
    UpdateTitle();
    return true;
  } catch (const FileChangedSinceOpened& changed) {
    if (dialogs_.AskToConfirm(window_, ApplicationTitle(), ReloadQuestionText(changed.what()),
                              std::string(kReloadButton))) {
      ReloadKeepingOrder();
    }
    return false;
  } catch (const std::exception& error) {
    ShowErrorBox(error.what());
    return false;
  }
}

void MainWindow::ReloadKeepingOrder() {
  const std::vector<std::string> arranged = RowAccountNumbers();
  if (!OpenPreferences(prefsFileName_)) return;
  // A step, not a new load: the arranged order stays an unsaved, undoable change.
  editor_.KeepArrangedOrder(arranged);
  RowsChanged({RowChange::Kind::kReorder, 0, 0}, -1);
}

void MainWindow::RestoreBackupCommand() {
  if (prefsFileName_.empty()) return;
  try {
    if (!AllowDiscard()) return;
    const std::optional<std::string> chosen =
        dialogs_.ChooseBackup(window_, DescribeBackups(prefsFileName_));
    if (!chosen) return;
    if (!dialogs_.AskToConfirm(window_, ApplicationTitle(),
                               RestoreQuestionText(prefsFileName_, *chosen),
                               std::string(kRestoreButton))) {
      return;
    }
    const std::string backup = RestoreBackup(prefsFileName_, *chosen, clock_);
    OpenPreferences(prefsFileName_);
    SetStatus(RestoredStatusText(*chosen, backup));
  } catch (const std::exception& error) {
    ShowErrorBox(error.what());
  }
}

void MainWindow::OpenCommand() {
  if (!AllowDiscard()) return;
  std::string proposed = prefsFileName_;
  ReadLastFile(proposed);
  const std::optional<std::string> chosen = dialogs_.AskPreferencesFile(window_, proposed);
  if (chosen) AcceptAndOpen(*chosen);
}

bool MainWindow::AllowDiscard() {
  if (!IsModified()) return true;
  switch (dialogs_.AskUnsaved(window_, ApplicationTitle(), std::string(kUnsavedOrderQuestion))) {
    case UnsavedAnswer::kSave:
      return SaveCommand();
    case UnsavedAnswer::kDiscard:
      return true;
    case UnsavedAnswer::kCancel:
      return false;
  }
  return false;
}

void MainWindow::OnClose() {
  if (AllowDiscard()) DestroyWindow(window_);
}

bool MainWindow::IsModified() const { return loaded_ && editor_.IsModified(); }

void MainWindow::UpdateTitle() {
  std::wstring title = kTitle;
  if (IsModified()) {
    title += L"*";
    // "Saved ..." no longer holds once the rows differ from the file again.
    SetStatus("");
  }
  SetWindowTextW(window_, title.c_str());
}

bool MainWindow::CommandEnabled(int id) const {
  const int row = SelectedRow();
  const auto position = static_cast<std::size_t>(row < 0 ? 0 : row);
  switch (id) {
    case IDM_SAVE:
      return savable_;
    case IDM_MOVE_UP:
    case IDM_MOVE_TOP:
      return row >= 0 && editor_.CanMoveUp(position);
    case IDM_MOVE_DOWN:
    case IDM_MOVE_BOTTOM:
      return row >= 0 && editor_.CanMoveDown(position);
    case IDM_SORT:
      return editor_.CanSortByServerName();
    case IDM_SET_DEFAULT:
      return row >= 0 && editor_.CanSetAsDefault(position);
    case IDM_UNDO:
      return editor_.CanUndo();
    case IDM_REDO:
      return editor_.CanRedo();
    default:
      return true;
  }
}

// Enables what would do something now: tool bar and menu bar alike.
void MainWindow::UpdateCommands() {
  if (toolbar_ == nullptr) return;
  HMENU menu = GetMenu(window_);
  for (const int id : {IDM_SAVE, IDM_MOVE_UP, IDM_MOVE_DOWN, IDM_MOVE_TOP, IDM_MOVE_BOTTOM,
                       IDM_SORT, IDM_SET_DEFAULT, IDM_UNDO, IDM_REDO}) {
    const bool enabled = CommandEnabled(id);
    SendMessageW(toolbar_, TB_ENABLEBUTTON, static_cast<WPARAM>(id),
                 MAKELPARAM(enabled ? TRUE : FALSE, 0));
    if (menu != nullptr) {
      EnableMenuItem(menu, static_cast<UINT>(id),
                     static_cast<UINT>(MF_BYCOMMAND | (enabled ? MF_ENABLED : MF_GRAYED)));
    }
  }
}

void MainWindow::OnInitMenuPopup(HMENU menu) {
  if (menu == GetSubMenu(GetSubMenu(GetMenu(window_), 0), 1)) {
    FillOpenProfileMenu(menu);
    return;
  }
  UpdateCommands();
  // A pop-up of its own (the context menu) is set item by item.
  const int count = GetMenuItemCount(menu);
  for (int i = 0; i < count; ++i) {
    const UINT id = GetMenuItemID(menu, i);
    if (id == static_cast<UINT>(-1) || id == 0) continue;
    EnableMenuItem(
        menu, id,
        static_cast<UINT>(MF_BYCOMMAND |
                          (CommandEnabled(static_cast<int>(id)) ? MF_ENABLED : MF_GRAYED)));
  }
}

void MainWindow::ShowErrorBox(const std::string& message) {
  dialogs_.ShowError(window_, ApplicationTitle(), ErrorBoxText(message));
}

}  // namespace quenmarch::win32
