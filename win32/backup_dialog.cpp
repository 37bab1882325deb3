// File > Restore Backup...: a modal dialog listing the file's backups.

#include <windows.h>
// The other Win32 headers need windows.h before them.
#include <commctrl.h>

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "document/window_texts.h"
#include "win32/dialogs.h"
#include "win32/resource_ids.h"
#include "win32/wide_text.h"

namespace quenmarch::win32 {
namespace {

struct BackupChoice {
  const std::vector<BackupDescription>* backups = nullptr;
  std::optional<std::string> chosen;
  SIZE smallest{};  // the dialog's outer size as designed: it shrinks no further
};

// The column that takes what the others leave: the account order.
constexpr int kOrderColumn = 2;

void AddColumn(HWND list, int column) {
  std::wstring title = Widen(BackupColumnTitle(column));
  LVCOLUMNW info{};
  info.mask = LVCF_TEXT;
  info.pszText = title.data();
  ListView_InsertColumn(list, column, &info);
}

// Each column as wide as its widest text, title included, in the list's font
// at the display's scale, plus the margins the list draws around a cell's text.
void FitColumns(HWND list) {
  const int margins = MulDiv(12, static_cast<int>(GetDpiForWindow(list)), USER_DEFAULT_SCREEN_DPI);
  const int rows = ListView_GetItemCount(list);
  int total = 0;
  for (int column = 0; column < kBackupColumnCount; ++column) {
    int widest = ListView_GetStringWidth(list, Widen(BackupColumnTitle(column)).c_str());
    for (int row = 0; row < rows; ++row) {
      std::array<wchar_t, 1024> text{};
      ListView_GetItemText(list, row, column, text.data(), static_cast<int>(text.size()));
      widest = std::max(widest, ListView_GetStringWidth(list, text.data()));
    }
    ListView_SetColumnWidth(list, column, widest + margins);
    total += widest + margins;
  }
  // The order, the one text that may be long, takes what room is left.
  RECT inside{};
  GetClientRect(list, &inside);
  const int orderWidth = ListView_GetColumnWidth(list, kOrderColumn);
  if (inside.right > total) {
    ListView_SetColumnWidth(list, kOrderColumn,
                            orderWidth + static_cast<int>(inside.right) - total);
  }
}

// The list fills the dialog above the buttons, which keep to its lower right
// corner: the designed margins and sizes in dialog units.
void LayOut(HWND dialog) {
  RECT units{7, 14, 0, 3};  // margin, button height, -, gap
  MapDialogRect(dialog, &units);
  const int margin = units.left;
  const int height = units.top;
  const int gap = units.bottom;
  RECT client{};
  GetClientRect(dialog, &client);
  const int buttonsTop = static_cast<int>(client.bottom) - margin - height;
  HWND list = GetDlgItem(dialog, IDC_BACKUP_LIST);
  MoveWindow(list, margin, margin, std::max(0, static_cast<int>(client.right) - 2 * margin),
             std::max(0, buttonsTop - 2 * margin), TRUE);
  // Each button keeps the width its text was given (SetTexts).
  int right = static_cast<int>(client.right) - margin;
  for (HWND button : {GetDlgItem(dialog, IDCANCEL), GetDlgItem(dialog, IDOK)}) {
    RECT rect{};
    GetWindowRect(button, &rect);
    const int width = static_cast<int>(rect.right - rect.left);
    MoveWindow(button, right - width, buttonsTop, width, height, TRUE);
    right -= width + gap;
  }
  FitColumns(list);
  // The buttons' old and new places both: the dialog's background would
  // otherwise cover them where they now stand.
  RedrawWindow(dialog, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

void SetCell(HWND list, int row, int column, const std::string& text) {
  std::wstring wide = Widen(text);
  if (column == 0) {
    LVITEMW item{};
    item.mask = LVIF_TEXT;
    item.iItem = row;
    item.pszText = wide.data();
    ListView_InsertItem(list, &item);
  } else {
    ListView_SetItemText(list, row, column, wide.data());
  }
}

void FillList(HWND dialog, const std::vector<BackupDescription>& backups) {
  HWND list = GetDlgItem(dialog, IDC_BACKUP_LIST);
  ListView_SetExtendedListViewStyle(list, LVS_EX_FULLROWSELECT);
  for (int column = 0; column < kBackupColumnCount; ++column) AddColumn(list, column);
  for (std::size_t i = 0; i < backups.size(); ++i) {
    const auto row = static_cast<int>(i);
    const BackupRowTexts texts = BackupRowTextsOf(backups[i]);
    SetCell(list, row, 0, texts.when);
    SetCell(list, row, 1, texts.size);
    SetCell(list, row, 2, texts.order);
    SetCell(list, row, 3, texts.mark);
  }
  FitColumns(list);
  if (!backups.empty()) {
    ListView_SetItemState(list, 0, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
  }
  EnableWindow(GetDlgItem(dialog, IDOK), backups.empty() ? FALSE : TRUE);
  SetFocus(list);
}

// The button's text without its access-key marker, measured in its font.
int TextWidth(HWND button) {
  wchar_t text[128] = {};
  const int length = GetWindowTextW(button, text, 128);
  std::wstring shown(text, static_cast<std::size_t>(length));
  std::erase(shown, L'&');
  HDC context = GetDC(button);
  const HGDIOBJ old =
      SelectObject(context, reinterpret_cast<HGDIOBJ>(SendMessageW(button, WM_GETFONT, 0, 0)));
  SIZE size{};
  GetTextExtentPoint32W(context, shown.c_str(), static_cast<int>(shown.size()), &size);
  SelectObject(context, old);
  ReleaseDC(button, context);
  return size.cx;
}

// The caption and the buttons in the user's language; a button widens to its
// text, the row of buttons staying at the right edge.
void SetTexts(HWND dialog) {
  SetWindowTextW(dialog, Widen(RestoreBackupCaption()).c_str());
  SetDlgItemTextW(dialog, IDOK, Widen(Tr(kRestoreButton)).c_str());
  SetDlgItemTextW(dialog, IDCANCEL, Widen(Tr(kCancelButtonText)).c_str());
  RECT gap{0, 0, 3, 0};  // the gap between the buttons, in dialog units
  MapDialogRect(dialog, &gap);
  HWND cancel = GetDlgItem(dialog, IDCANCEL);
  RECT cancelRect{};
  GetWindowRect(cancel, &cancelRect);
  MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&cancelRect), 2);
  int right = cancelRect.right;
  for (HWND button : {cancel, GetDlgItem(dialog, IDOK)}) {
    RECT rect{};
    GetWindowRect(button, &rect);
    MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&rect), 2);
    const int height = rect.bottom - rect.top;
    // Room for the text and the button's frame on both sides.
    const int width = std::max<int>(rect.right - rect.left, TextWidth(button) + 4 * gap.right);
    MoveWindow(button, right - width, rect.top, width, height, TRUE);
    right -= width + gap.right;
  }
}

void Accept(HWND dialog, BackupChoice& choice) {
  const int row = ListView_GetNextItem(GetDlgItem(dialog, IDC_BACKUP_LIST), -1, LVNI_SELECTED);
  if (row < 0 || static_cast<std::size_t>(row) >= choice.backups->size()) return;
  choice.chosen = (*choice.backups)[static_cast<std::size_t>(row)].entry.path;
  EndDialog(dialog, IDOK);
}

INT_PTR CALLBACK BackupDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* choice = reinterpret_cast<BackupChoice*>(GetWindowLongPtrW(dialog, DWLP_USER));
  switch (message) {
    case WM_INITDIALOG: {
      SetWindowLongPtrW(dialog, DWLP_USER, lParam);
      auto& started = *reinterpret_cast<BackupChoice*>(lParam);
      RECT outer{};
      GetWindowRect(dialog, &outer);
      started.smallest = {outer.right - outer.left, outer.bottom - outer.top};
      SetTexts(dialog);
      FillList(dialog, *started.backups);
      return FALSE;  // the focus is set
    }
    case WM_SIZE:
      LayOut(dialog);
      return TRUE;
    case WM_GETMINMAXINFO:
      if (choice != nullptr && choice->smallest.cx > 0) {
        reinterpret_cast<MINMAXINFO*>(lParam)->ptMinTrackSize = {choice->smallest.cx,
                                                                 choice->smallest.cy};
      }
      return TRUE;
    case WM_COMMAND:
      if (LOWORD(wParam) == IDOK && choice != nullptr) Accept(dialog, *choice);
      if (LOWORD(wParam) == IDCANCEL) EndDialog(dialog, IDCANCEL);
      return TRUE;
    case WM_NOTIFY: {
      const auto* header = reinterpret_cast<const NMHDR*>(lParam);
      if (header->idFrom == IDC_BACKUP_LIST && header->code == NM_DBLCLK && choice != nullptr) {
        Accept(dialog, *choice);
      }
      return TRUE;
    }
    default:
      return FALSE;
  }
}

}  // namespace

std::optional<std::string> SystemDialogs::ChooseBackup(
    HWND owner, const std::vector<BackupDescription>& backups) {
  BackupChoice choice{&backups, std::nullopt};
  DialogBoxParamW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDD_BACKUPS), owner, BackupDialogProc,
                  reinterpret_cast<LPARAM>(&choice));
  return choice.chosen;
}

}  // namespace quenmarch::win32
