// The account list of the main window: a virtual report list view whose cells
// are read from the rows on demand, its notifications, the context menu and the
// drag of a row.

#include <windows.h>
// The other Win32 headers need windows.h before them.
#include <commctrl.h>

#include <algorithm>
#include <chrono>

#include "document/columns.h"
#include "document/window_texts.h"
#include "editor/account_marks.h"
#include "win32/list_drag.h"
#include "win32/main_window.h"
#include "win32/menus.h"
#include "win32/resource_ids.h"
#include "win32/wide_text.h"

namespace quenmarch::win32 {
namespace {

// The row mark's picture in the list's image list (see ApplyDpi).
int RowMarkImage(RowMark mark) {
  switch (mark) {
    case RowMark::kDefault:
      return 0;
    case RowMark::kNotInOrder:
      return 1;
    case RowMark::kSkipped:
      return 2;
    case RowMark::kNone:
      return I_IMAGENONE;
  }
  return I_IMAGENONE;
}

}  // namespace

void MainWindow::RowsReplaced() { FillAccountList(); }

void MainWindow::RowMarksChanged() {
  mark_ = editor_.DefaultAccount();
  if (accounts_ != nullptr) InvalidateRect(accounts_, nullptr, FALSE);
}

void MainWindow::FillAccountList() {
  mark_ = editor_.DefaultAccount();
  if (accounts_ == nullptr) return;
  // A virtual list only learns the count; it asks for each cell as it draws it.
  SelectRow(-1);
  ListView_SetItemCountEx(accounts_, static_cast<int>(editor_.RowCount()), 0);
  InvalidateRect(accounts_, nullptr, TRUE);
  UpdateCommands();
  UpdateTitle();
}

std::vector<std::string> MainWindow::RowAccountNumbers() const { return editor_.OrderToSave(); }

void MainWindow::GetCellText(int row, int column, wchar_t* buffer, int capacity) const {
  if (capacity <= 0) return;
  buffer[0] = L'\0';
  if (row < 0 || static_cast<std::size_t>(row) >= editor_.RowCount()) return;
  if (column < 0 || static_cast<std::size_t>(column) >= Columns().size()) return;
  const ShownCell cell =
      Columns()[static_cast<std::size_t>(column)].cell(editor_, static_cast<std::size_t>(row));
  lstrcpynW(buffer, Widen(cell.text).c_str(), capacity);
}

std::optional<std::size_t> MainWindow::Selected() const {
  const int row = SelectedRow();
  if (row < 0) return std::nullopt;
  return static_cast<std::size_t>(row);
}

int MainWindow::SelectedRow() const {
  if (selectedRow_ < 0) return -1;
  // One look-up confirms the row; should it ever be stale, the list searches.
  if (ListView_GetItemState(accounts_, selectedRow_, LVIS_SELECTED) != 0) return selectedRow_;
  return ListView_GetNextItem(accounts_, -1, LVNI_SELECTED);
}

void MainWindow::SelectRow(int row) {
  // Only the rows that hold the selection or the focus lose them: a change of
  // the state of every row (item -1) walks all rows of a long list.
  for (const int state : {LVNI_SELECTED, LVNI_FOCUSED}) {
    const int holder = ListView_GetNextItem(accounts_, -1, state);
    if (holder >= 0 && holder != row) {
      ListView_SetItemState(accounts_, holder, 0, LVIS_SELECTED | LVIS_FOCUSED);
    }
  }
  if (row < 0) return;
  ListView_SetItemState(accounts_, row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
  ListView_SetSelectionMark(accounts_, row);
  ListView_EnsureVisible(accounts_, row, FALSE);
}

void MainWindow::RowsChanged(const RowChange& change, int selected) {
  // Any row may gain or lose the default mark (a move changes which row
  // Thunderbird takes): the rows that had it and have it now are drawn again.
  const AccountEditor::DefaultMark before = mark_;
  mark_ = editor_.DefaultAccount();
  for (const auto& marked : {before.position, mark_.position}) {
    if (marked)
      ListView_RedrawItems(accounts_, static_cast<int>(*marked), static_cast<int>(*marked));
  }
  switch (change.kind) {
    case RowChange::Kind::kMove:
      ListView_RedrawItems(accounts_, static_cast<int>(std::min(change.from, change.to)),
                           static_cast<int>(std::max(change.from, change.to)));
      break;
    case RowChange::Kind::kReorder:
      InvalidateRect(accounts_, nullptr, FALSE);
      break;
    case RowChange::Kind::kNone:
    case RowChange::Kind::kOther:
      break;
  }
  SelectRow(selected);
  document_.Edited();
}

// Diagnostic texts in the system's muted text colour: a healthy Local Folders
// row with no identities must not look like an error.
LRESULT MainWindow::OnCustomDraw(NMLVCUSTOMDRAW& draw) const {
  switch (draw.nmcd.dwDrawStage) {
    // First for each row, then for each of its cells; the two answers are the
    // same bit.
    case CDDS_PREPAINT:
      return CDRF_NOTIFYITEMDRAW | CDRF_NOTIFYSUBITEMDRAW | CDRF_NOTIFYPOSTPAINT;
    case CDDS_ITEMPREPAINT:
      return CDRF_NOTIFYITEMDRAW | CDRF_NOTIFYSUBITEMDRAW;
    case CDDS_POSTPAINT:
      DrawDropLine(draw.nmcd.hdc);
      return CDRF_DODEFAULT;
    case CDDS_ITEMPREPAINT | CDDS_SUBITEM: {
      const std::size_t row = draw.nmcd.dwItemSpec;
      draw.clrText = CLR_DEFAULT;
      if (row >= editor_.RowCount()) return CDRF_DODEFAULT;
      const int column = draw.iSubItem;
      const bool diagnostic =
          column >= 0 && static_cast<std::size_t>(column) < Columns().size() &&
          Columns()[static_cast<std::size_t>(column)].cell(editor_, row).diagnostic;
      // The default account's number in bold; every other cell in the list's font
      // (the device context keeps the font chosen for the cell before).
      SelectObject(draw.nmcd.hdc,
                   column == 0 && mark_.position == row ? boldFont_.get() : font_.get());
      if (diagnostic && (draw.nmcd.uItemState & CDIS_SELECTED) == 0) {
        draw.clrText = GetSysColor(COLOR_GRAYTEXT);
      }
      return CDRF_NEWFONT;
    }
    default:
      return CDRF_DODEFAULT;
  }
}

// Type-ahead is the document's, as in every window: the list's own search,
// with its own rules and case folding, is never asked.
bool MainWindow::OnListChar(wchar_t unit) {
  std::wstring typed;
  if (unit >= 0xD800 && unit <= 0xDBFF) {
    highSurrogate_ = unit;
    return true;
  }
  if (unit >= 0xDC00 && unit <= 0xDFFF && highSurrogate_ != 0) typed += highSurrogate_;
  highSurrogate_ = 0;
  typed += unit;
  const TypeAheadResult result =
      document_.TypeAhead(Narrow(typed), std::chrono::steady_clock::now(), Selected());
  if (result.select) {
    SelectRow(static_cast<int>(*result.select));
    UpdateCommands();
  }
  return result.handled;
}

LRESULT MainWindow::OnNotify(const NMHDR& header) {
  if (header.hwndFrom == accounts_) {
    switch (header.code) {
      case LVN_GETDISPINFOW: {
        auto& info = const_cast<NMLVDISPINFOW&>(reinterpret_cast<const NMLVDISPINFOW&>(header));
        if ((info.item.mask & LVIF_TEXT) != 0) {
          GetCellText(info.item.iItem, info.item.iSubItem, info.item.pszText, info.item.cchTextMax);
        }
        if ((info.item.mask & LVIF_IMAGE) != 0 && info.item.iSubItem == 0) {
          const auto row = static_cast<std::size_t>(info.item.iItem);
          info.item.iImage =
              row < editor_.RowCount() ? RowMarkImage(RowMarkOf(editor_, row, mark_)) : I_IMAGENONE;
        }
        return 0;
      }
      case NM_CUSTOMDRAW:
        return OnCustomDraw(*reinterpret_cast<NMLVCUSTOMDRAW*>(const_cast<NMHDR*>(&header)));
      case LVN_ODFINDITEMW:
        return -1;
      case LVN_GETINFOTIPW: {
        // The row's whole texts, for cells too narrow to show them, and the hint.
        auto& tip = const_cast<NMLVGETINFOTIPW&>(reinterpret_cast<const NMLVGETINFOTIPW&>(header));
        std::string text = ListHintText();
        if (tip.iItem >= 0 && static_cast<std::size_t>(tip.iItem) < editor_.RowCount()) {
          const auto position = static_cast<std::size_t>(tip.iItem);
          const AccountEditor::ShownTexts shown = editor_.ShownTextsAt(position);
          text =
              RowInfoTipText(RowMarkToolTip(editor_, position, mark_),
                             editor_.RowAt(position).serverName, shown.hostName, shown.identities);
        }
        lstrcpynW(tip.pszText, Widen(text).c_str(), tip.cchTextMax);
        return 0;
      }
      case LVN_ITEMCHANGED: {
        const auto& changed = reinterpret_cast<const NMLISTVIEW&>(header);
        if ((changed.uChanged & LVIF_STATE) != 0) {
          if ((changed.uNewState & LVIS_SELECTED) != 0) {
            selectedRow_ = changed.iItem;
          } else if ((changed.uOldState & LVIS_SELECTED) != 0 &&
                     (changed.iItem == selectedRow_ || changed.iItem < 0)) {
            selectedRow_ = -1;
          }
        }
        UpdateCommands();
        return 0;
      }
      case LVN_BEGINDRAG:
        BeginDrag(reinterpret_cast<const NMLISTVIEW&>(header).iItem);
        return 0;
      default:
        return 0;
    }
  }
  if (header.hwndFrom == toolbar_ && header.code == TBN_GETINFOTIPW) {
    auto& tip = const_cast<NMTBGETINFOTIPW&>(reinterpret_cast<const NMTBGETINFOTIPW&>(header));
    if (const std::optional<std::string> text = ToolTipOf(tip.iItem)) {
      lstrcpynW(tip.pszText, Widen(*text).c_str(), tip.cchTextMax);
    }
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
  const UniqueMenu menu = MakeMenu(RowMenu());
  if (!menu) return;
  HMENU popup = menu.get();
  OnInitMenuPopup(popup);
  TrackPopupMenu(popup, TPM_RIGHTBUTTON, screenPoint.x, screenPoint.y, 0, window_, nullptr);
}

void MainWindow::BeginDrag(int row) {
  if (row < 0) return;
  dragRow_ = row;
  SelectRow(row);
  SetCapture(window_);
  SetTimer(window_, kDragScrollTimer, kDragScrollInterval, nullptr);
}

// The row before which the dragged row would be put (the row count for after
// the last), or -1 when the point is outside the list's rows.
int MainWindow::DropPosition(POINT clientPoint) const {
  POINT point = clientPoint;
  MapWindowPoints(window_, accounts_, &point, 1);
  return DropPositionIn(accounts_, point, editor_.RowCount());
}

void MainWindow::ShowDropPosition(int position) {
  if (dragRow_ >= 0) {
    SetCursor(LoadCursorW(nullptr, MAKEINTRESOURCEW(position < 0 ? 32648 : 32512)));  // NO, ARROW
  }
  if (position == dropPosition_) return;
  dropPosition_ = position;
  // The line crosses two rows' edges: the whole inside is cheaper to reason about
  // than the strips of the old and the new line, and a virtual list draws only
  // the rows in sight.
  InvalidateRect(accounts_, nullptr, FALSE);
}

// The line where the dragged row would go: two pixels at 96 dpi.
void MainWindow::DrawDropLine(HDC dc) const {
  if (dragRow_ < 0) return;
  win32::DrawDropLine(accounts_, dc, dropPosition_, editor_.RowCount(), std::max(1, Scaled(2)));
}

void MainWindow::OnMouseMove(POINT clientPoint) {
  if (dragRow_ < 0) return;
  dragPoint_ = clientPoint;
  ShowDropPosition(DropPosition(clientPoint));
}

void MainWindow::DragScrollTick() {
  if (dragRow_ < 0) return;
  POINT point = dragPoint_;
  MapWindowPoints(window_, accounts_, &point, 1);
  if (!ScrollNearEdge(accounts_, point)) return;
  ShowDropPosition(DropPosition(dragPoint_));
  InvalidateRect(accounts_, nullptr, FALSE);
}

void MainWindow::OnLeftButtonUp(POINT clientPoint) {
  if (dragRow_ < 0) return;
  const int from = dragRow_;
  const int position = DropPosition(clientPoint);
  EndDrag();
  if (position < 0) return;  // dropped outside the list: nothing happens
  const int to = DroppedRow(from, position);
  const RowChange change{RowChange::Kind::kMove, static_cast<std::size_t>(from),
                         static_cast<std::size_t>(to)};
  if (editor_.Move(change.from, change.to)) RowsChanged(change, to);
}

void MainWindow::OnCaptureChanged() {
  if (dragRow_ >= 0) EndDrag();
}

void MainWindow::EndDrag() {
  dragRow_ = -1;
  KillTimer(window_, kDragScrollTimer);
  ShowDropPosition(-1);
  SetCursor(LoadCursorW(nullptr, MAKEINTRESOURCEW(32512)));  // ARROW
  if (GetCapture() == window_) ReleaseCapture();
}

}  // namespace quenmarch::win32
