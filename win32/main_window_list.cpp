// The account list of the main window: a virtual report list view whose cells
// are read from the rows on demand, its notifications, the context menu and the
// drag of a row.

#include <windows.h>
// The other Win32 headers need windows.h before them.
#include <commctrl.h>

#include "win32/main_window.h"
#include "win32/resource_ids.h"
#include "win32/wide_text.h"

namespace quenmarch::win32 {

void MainWindow::FillAccountList() {
  rows_.clear();
  const GroupIndex& accounts = preferences_.AccountGroups();
  rows_.reserve(static_cast<std::size_t>(accounts.Count()));
  for (int i = 0; i < accounts.Count(); ++i) {
    const std::string& number = accounts.KeyAt(i);
    rows_.push_back({number, preferences_.GetAccountServerName(number),
                     preferences_.GetAccountServerHost(number),
                     preferences_.GetAccountIdentities(number)});
  }
  savedOrder_ = RowAccountNumbers();
  // A virtual list only learns the count; it asks for each cell as it draws it.
  ListView_SetItemState(accounts_, -1, 0, LVIS_SELECTED | LVIS_FOCUSED);
  ListView_SetItemCountEx(accounts_, static_cast<int>(rows_.size()), 0);
  InvalidateRect(accounts_, nullptr, TRUE);
  UpdateCommands();
  UpdateTitle();
}

std::vector<std::string> MainWindow::RowAccountNumbers() const {
  std::vector<std::string> numbers;
  numbers.reserve(rows_.size());
  for (const Row& row : rows_) numbers.push_back(row.number);
  return numbers;
}

void MainWindow::GetCellText(int row, int column, wchar_t* buffer, int capacity) const {
  if (capacity <= 0) return;
  buffer[0] = L'\0';
  if (row < 0 || static_cast<std::size_t>(row) >= rows_.size()) return;
  const Row& shown = rows_[static_cast<std::size_t>(row)];
  const std::string* texts[] = {&shown.number, &shown.serverName, &shown.hostName,
                                &shown.identities};
  if (column < 0 || column > 3) return;
  const std::wstring text = Widen(*texts[column]);
  lstrcpynW(buffer, text.c_str(), capacity);
}

int MainWindow::SelectedRow() const { return ListView_GetNextItem(accounts_, -1, LVNI_SELECTED); }

void MainWindow::SelectRow(int row) {
  ListView_SetItemState(accounts_, -1, 0, LVIS_SELECTED | LVIS_FOCUSED);
  if (row < 0) return;
  ListView_SetItemState(accounts_, row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
  ListView_SetSelectionMark(accounts_, row);
  ListView_EnsureVisible(accounts_, row, FALSE);
}

// The rows from first to last show new contents: only they are drawn again.
void MainWindow::RowsChanged(int first, int last) {
  if (first > last) std::swap(first, last);
  ListView_RedrawItems(accounts_, first, last);
  UpdateCommands();
  UpdateTitle();
}

LRESULT MainWindow::OnNotify(const NMHDR& header) {
  if (header.hwndFrom == accounts_) {
    switch (header.code) {
      case LVN_GETDISPINFOW: {
        auto& info = const_cast<NMLVDISPINFOW&>(reinterpret_cast<const NMLVDISPINFOW&>(header));
        if ((info.item.mask & LVIF_TEXT) != 0) {
          GetCellText(info.item.iItem, info.item.iSubItem, info.item.pszText, info.item.cchTextMax);
        }
        return 0;
      }
      case LVN_GETINFOTIPW: {
        // The whole text of the row's cells, for those too narrow to show it.
        auto& tip = const_cast<NMLVGETINFOTIPW&>(reinterpret_cast<const NMLVGETINFOTIPW&>(header));
        if (tip.iItem >= 0 && static_cast<std::size_t>(tip.iItem) < rows_.size()) {
          const Row& row = rows_[static_cast<std::size_t>(tip.iItem)];
          const std::wstring text =
              Widen(row.serverName + "\n" + row.hostName + "\n" + row.identities);
          lstrcpynW(tip.pszText, text.c_str(), tip.cchTextMax);
        }
        return 0;
      }
      case LVN_ITEMCHANGED:
        UpdateCommands();
        return 0;
      case LVN_BEGINDRAG:
        BeginDrag(reinterpret_cast<const NMLISTVIEW&>(header).iItem);
        return 0;
      default:
        return 0;
    }
  }
  if (header.hwndFrom == toolbar_ && header.code == TBN_GETINFOTIPW) {
    auto& tip = const_cast<NMTBGETINFOTIPW&>(reinterpret_cast<const NMTBGETINFOTIPW&>(header));
    if (tip.iItem == IDM_SAVE) lstrcpynW(tip.pszText, L"Save (Ctrl+S)", tip.cchTextMax);
    return 0;
  }
  return 0;
}

void MainWindow::OnContextMenu(HWND target, POINT screenPoint) {
  if (target != accounts_) return;
  int row = SelectedRow();
  if (screenPoint.x == -1 && screenPoint.y == -1) {
    // From the keyboard (Shift+F10, the menu key): at the selected row.
    if (row < 0) return;
    RECT bounds{};
    ListView_GetItemRect(accounts_, row, &bounds, LVIR_LABEL);
    screenPoint = {bounds.left, bounds.bottom};
    ClientToScreen(accounts_, &screenPoint);
  } else {
    LVHITTESTINFO hit{};
    hit.pt = screenPoint;
    ScreenToClient(accounts_, &hit.pt);
    row = ListView_HitTest(accounts_, &hit);
    if (row < 0) return;
    SelectRow(row);
  }
  const UniqueMenu menu(LoadMenuW(instance_, MAKEINTRESOURCEW(IDR_ROW_MENU)));
  if (!menu) return;
  HMENU popup = GetSubMenu(menu.get(), 0);
  OnInitMenuPopup(popup);
  TrackPopupMenu(popup, TPM_RIGHTBUTTON, screenPoint.x, screenPoint.y, 0, window_, nullptr);
}

void MainWindow::BeginDrag(int row) {
  if (row < 0) return;
  dragRow_ = row;
  SelectRow(row);
  SetCapture(window_);
}

// The row before which the dragged row would be put (the row count for after
// the last), or -1 when the point is outside the list's rows.
int MainWindow::DropPosition(POINT clientPoint) const {
  POINT point = clientPoint;
  MapWindowPoints(window_, accounts_, &point, 1);
  RECT inside{};
  GetClientRect(accounts_, &inside);
  if (!PtInRect(&inside, point)) return -1;
  LVHITTESTINFO hit{};
  hit.pt = point;
  const int row = ListView_HitTest(accounts_, &hit);
  if (row < 0) {
    // Below the last row, inside the list: after it.
    return rows_.empty() ? -1 : static_cast<int>(rows_.size());
  }
  RECT bounds{};
  ListView_GetItemRect(accounts_, row, &bounds, LVIR_BOUNDS);
  return point.y < (bounds.top + bounds.bottom) / 2 ? row : row + 1;
}

void MainWindow::OnMouseMove(POINT clientPoint) {
  if (dragRow_ < 0) return;
  const int position = DropPosition(clientPoint);
  LVINSERTMARK mark{};
  mark.cbSize = sizeof(mark);
  if (position < 0) {
    mark.iItem = -1;
  } else if (position < static_cast<int>(rows_.size())) {
    mark.iItem = position;
  } else {
    mark.iItem = position - 1;
    mark.dwFlags = LVIM_AFTER;
  }
  ListView_SetInsertMark(accounts_, &mark);
  SetCursor(LoadCursorW(nullptr, MAKEINTRESOURCEW(position < 0 ? 32648 : 32512)));  // NO, ARROW
}

void MainWindow::OnLeftButtonUp(POINT clientPoint) {
  if (dragRow_ < 0) return;
  const int from = dragRow_;
  const int position = DropPosition(clientPoint);
  EndDrag();
  if (position < 0) return;  // dropped outside the list: nothing happens
  // Put before `position`: moving down, the row leaves a gap above it.
  const int to = position > from ? position - 1 : position;
  if (to == from) return;
  Row moved = std::move(rows_[static_cast<std::size_t>(from)]);
  rows_.erase(rows_.begin() + from);
  rows_.insert(rows_.begin() + to, std::move(moved));
  SelectRow(to);
  RowsChanged(from, to);
}

void MainWindow::OnCaptureChanged() {
  if (dragRow_ >= 0) EndDrag();
}

void MainWindow::EndDrag() {
  dragRow_ = -1;
  LVINSERTMARK mark{};
  mark.cbSize = sizeof(mark);
  mark.iItem = -1;
  ListView_SetInsertMark(accounts_, &mark);
  if (GetCapture() == window_) ReleaseCapture();
}

}  // namespace quenmarch::win32
