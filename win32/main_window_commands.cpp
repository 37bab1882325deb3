// The commands of the main window (menus, tool bar, keys): each mapped onto the
// document or the editing unit.

#include <windows.h>
// The other Win32 headers need windows.h before them.
#include <commctrl.h>

#include <algorithm>
#include <memory>

#include "document/commands.h"
#include "document/window_texts.h"
#include "profiles/profile_offer.h"
#include "win32/list_order_dialog.h"
#include "win32/main_window.h"
#include "win32/menus.h"
#include "win32/resource_ids.h"
#include "win32/wide_text.h"

namespace quenmarch::win32 {

void MainWindow::StateChanged() {
  UpdateCommands();
  UpdateTitle();
  UpdateStatus();
  // Polls the profile's lock while Save waits for Thunderbird to close.
  if (window_ != nullptr && document_.IsWaiting() != timerRunning_) {
    timerRunning_ = document_.IsWaiting();
    if (timerRunning_) {
      SetTimer(window_, kWaitTimer, static_cast<UINT>(Document::kWaitInterval.count()), nullptr);
    } else {
      KillTimer(window_, kWaitTimer);
    }
  }
}

void MainWindow::UpdateStatus() {
  if (status_ == nullptr) return;
  const StatusLine status = document_.StatusWithWarnings();
  SendMessageW(status_, SB_SETTEXTW, 0, reinterpret_cast<LPARAM>(Widen(status.text).c_str()));
  // The status bar's own tip shows only a text it cuts: the details have a tool
  // tip of their own over the whole bar, empty (so shown never) without them.
  std::wstring details = Widen(status.details);
  TTTOOLINFOW tool = StatusTool();
  tool.lpszText = details.data();
  SendMessageW(statusTip_, TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&tool));
}

void MainWindow::OnCommand(int id) {
  switch (id) {
    case IDM_OPEN:
      document_.OpenChosen();
      break;
    case IDM_SAVE:
      document_.Save();
      break;
    case IDM_RESTORE_BACKUP:
      document_.RestoreBackup();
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
    case IDM_IDENTITIES:
      ArrangeList(OrderedList::kIdentities);
      break;
    case IDM_OUTGOING_SERVERS:
      ArrangeList(OrderedList::kOutgoingServers);
      break;
    case IDM_STATUS_DETAILS:
      document_.ShowStatusDetails();
      break;
    case IDM_ABOUT:
      document_.ShowAbout(QUENMARCH_VERSION);
      break;
    default:
      if (id >= IDM_OPEN_PROFILE_FIRST && id <= IDM_OPEN_PROFILE_LAST) {
        document_.OpenProfile(static_cast<std::size_t>(id - IDM_OPEN_PROFILE_FIRST));
      }
      break;
  }
}

void MainWindow::ArrangeList(OrderedList kind) {
  // The list outlives the dialog, which reads it to the end.
  std::unique_ptr<ListOrderDocument> list;
  ListOrderDialog dialog(instance_, dialogs_, window_);
  list = document_.ArrangeList(kind, Selected(), &dialog.DialogPrompts());
  if (list) dialog.Run(*list);
}

void MainWindow::SetAsDefaultCommand() {
  const int selected = SelectedRow();
  if (selected < 0 || !editor_.SetAsDefault(static_cast<std::size_t>(selected))) return;
  RowsChanged({RowChange::Kind::kOther, 0, 0}, selected);
}

void MainWindow::FillOpenProfileMenu(HMENU menu) {
  while (GetMenuItemCount(menu) > 0) DeleteMenu(menu, 0, MF_BYPOSITION);
  const std::vector<ProfileChoice> profiles = document_.OfferProfiles();
  if (profiles.empty()) {
    AppendMenuW(menu, MF_STRING | MF_GRAYED, IDM_OPEN_PROFILE_FIRST,
                Widen(kNoProfilesFoundText).c_str());
    return;
  }
  const std::size_t shown =
      std::min<std::size_t>(profiles.size(), IDM_OPEN_PROFILE_LAST - IDM_OPEN_PROFILE_FIRST + 1);
  for (std::size_t i = 0; i < shown; ++i) {
    AppendMenuW(menu, static_cast<UINT>(MF_STRING | (profiles[i].enabled ? MF_ENABLED : MF_GRAYED)),
                IDM_OPEN_PROFILE_FIRST + i, Widen(profiles[i].text).c_str());
  }
}

void MainWindow::MoveSelected(int id) {
  const int selected = SelectedRow();
  if (selected < 0) return;
  const auto from = static_cast<std::size_t>(selected);
  const std::size_t last = editor_.RowCount() - 1;
  bool moved = false;
  std::size_t to = 0;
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

void MainWindow::OnClose() {
  if (!document_.MayLeave()) return;
  // While it still shows as the user left it (destroying hides it first).
  RememberPlacement();
  DestroyWindow(window_);
}

bool MainWindow::OnQueryEndSession() {
  if (!document_.ShowsModified()) return true;
  // Released on every way out of the question.
  struct BlockReason {
    HWND window;
    explicit BlockReason(HWND held, const std::wstring& reason) : window(held) {
      ShutdownBlockReasonCreate(window, reason.c_str());
    }
    BlockReason(const BlockReason&) = delete;
    BlockReason& operator=(const BlockReason&) = delete;
    ~BlockReason() { ShutdownBlockReasonDestroy(window); }
  } const block(window_, Widen(Tr(kUnsavedOrderBlockReason)));
  return document_.MayLeave();
}

void MainWindow::UpdateTitle() {
  if (window_ == nullptr) return;
  std::wstring title = Widen(document_.Title());
  if (document_.ShowsModified()) title += L"*";
  SetWindowTextW(window_, title.c_str());
}

bool MainWindow::CommandEnabled(int id) const {
  const std::optional<Command> command = CommandOfId(id);
  return !command || document_.Enabled(*command, Selected());
}

// Enables what would do something now: tool bar and menu bar alike.
void MainWindow::UpdateCommands() {
  if (toolbar_ == nullptr) return;
  HMENU menu = GetMenu(window_);
  for (const int id : {IDM_SAVE, IDM_MOVE_UP, IDM_MOVE_DOWN, IDM_MOVE_TOP, IDM_MOVE_BOTTOM,
                       IDM_SORT, IDM_SET_DEFAULT, IDM_UNDO, IDM_REDO, IDM_IDENTITIES,
                       IDM_OUTGOING_SERVERS, IDM_STATUS_DETAILS}) {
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
  if (menu == profilesMenu_) {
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

}  // namespace quenmarch::win32
