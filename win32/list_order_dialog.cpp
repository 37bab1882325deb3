/*
 * Runs a dialog in which the user reorders a list, marks its default entry and saves. Windows sees
 * a modeless dialog; Run makes it modal by disabling the owner and pumping messages until open_
 * turns false. Edits from buttons, shortcuts and drags go to the document's editor, and Changed
 * then tells the document, refills the rows, selects one and refreshes title, status and buttons.
 * The rows on screen are a copy, so positions in the list view and in the document must agree.
 * Create sets entries_ before it makes the window, because the set-up runs inside that call.
 */
#include "win32/list_order_dialog.h"

// The other Win32 headers need windows.h before them.
#include <commctrl.h>
#include <uxtheme.h>
#include <windowsx.h>

#include <algorithm>
#include <string>

#include "document/list_order_texts.h"
#include "translation/translate.h"
#include "win32/list_drag.h"
#include "win32/menus.h"
#include "win32/resource_ids.h"
#include "win32/wide_text.h"

namespace quenmarch::win32 {
namespace {

// The buttons of the template, one per command a list may offer.
constexpr int kButtonIds[] = {IDM_MOVE_UP,     IDM_MOVE_DOWN, IDM_MOVE_TOP, IDM_MOVE_BOTTOM,
                              IDM_SET_DEFAULT, IDM_UNDO,      IDM_REDO,     IDM_SAVE};
// In dialog units, as the template places them.
constexpr int kButtonTop = 7;
// A button's height plus a gap: 14 + 3 units.
constexpr int kButtonStep = 17;
constexpr int kButtonLeft = 264;
constexpr int kButtonWidth = 90;  // room for the longer captions of other languages
constexpr int kButtonHeight = 14;
constexpr int kFirstColumnWidth = 120;  // dialog units; the second takes the rest

}  // namespace

// prompts_ keeps a reference to dialog_ rather than its present value, so the handle that is
// filled in later becomes the owner of its boxes.
ListOrderDialog::ListOrderDialog(HINSTANCE instance, Dialogs& dialogs, HWND owner)
    : instance_(instance), owner_(owner), prompts_(dialogs, dialog_) {}

ListOrderDialog::~ListOrderDialog() {
  // Run destroys the window itself and sets the handle to null, so this serves a dialog opened
  // with Create alone.
  if (dialog_ != nullptr) DestroyWindow(dialog_);
}

bool ListOrderDialog::Create(ListOrderDocument& list) {
  entries_ = &list;
  keys_ = MakeKeys(list.DialogCommands());
  dialog_ = CreateDialogParamW(instance_, MAKEINTRESOURCEW(IDD_LIST_ORDER), owner_, DialogProc,
                               reinterpret_cast<LPARAM>(this));
  if (dialog_ == nullptr) return false;
  open_ = true;
  ShowWindow(dialog_, SW_SHOW);
  SetFocus(list_);
  return true;
}

void ListOrderDialog::Run(ListOrderDocument& list) {
  if (!Create(list)) return;
  if (owner_ != nullptr) EnableWindow(owner_, FALSE);
  MSG message{};
  while (open_) {
    const BOOL got = GetMessageW(&message, nullptr, 0, 0);
    if (got <= 0) {
      // The program is asked to end: the main loop gets the request too.
      if (got == 0) PostQuitMessage(static_cast<int>(message.wParam));
      break;
    }
    if (TranslateKeys(message)) continue;
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  // The owner first, so that the system gives it the activation back.
  if (owner_ != nullptr) EnableWindow(owner_, TRUE);
  DestroyWindow(dialog_);
  dialog_ = nullptr;
}

bool ListOrderDialog::TranslateKeys(MSG& message) {
  // Both are tested: Close leaves a hidden window with open_ false, while a loop ended by WM_QUIT
  // leaves open_ true and dialog_ null.
  if (dialog_ == nullptr || !open_) return false;
  if (message.hwnd != dialog_ && !IsChild(dialog_, message.hwnd)) return false;
  // Shortcuts go first, since IsDialogMessageW may take the same keys for moving the focus. A
  // match reaches OnCommand as WM_COMMAND.
  if (keys_ && TranslateAcceleratorW(dialog_, keys_.get(), &message) != 0) return true;
  return IsDialogMessageW(dialog_, &message) != 0;
}

INT_PTR CALLBACK ListOrderDialog::DialogProc(HWND dialog, UINT message, WPARAM wParam,
                                             LPARAM lParam) {
  if (message == WM_INITDIALOG) {
    auto* self = reinterpret_cast<ListOrderDialog*>(lParam);
    SetWindowLongPtrW(dialog, DWLP_USER, lParam);
    // CreateDialogParamW has not returned yet, so Create has not stored the handle that
    // OnInitDialog needs.
    self->dialog_ = dialog;
    self->OnInitDialog();
    return FALSE;  // the focus is set by Create
  }
  auto* self = reinterpret_cast<ListOrderDialog*>(GetWindowLongPtrW(dialog, DWLP_USER));
  // Messages such as WM_SETFONT come before WM_INITDIALOG, while no object is stored yet.
  if (self == nullptr) return FALSE;
  return self->HandleMessage(message, wParam, lParam);
}

INT_PTR ListOrderDialog::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_COMMAND:
      OnCommand(LOWORD(wParam));
      return TRUE;
    case WM_NOTIFY:
      // A dialog procedure's return value only says that the message was handled; the list gets
      // its answer, such as the custom draw flags, from DWLP_MSGRESULT.
      SetWindowLongPtrW(dialog_, DWLP_MSGRESULT, OnNotify(*reinterpret_cast<const NMHDR*>(lParam)));
      return TRUE;
    case WM_MOUSEMOVE:
      OnMouseMove({GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
      return TRUE;
    case WM_LBUTTONUP:
      OnLeftButtonUp({GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
      return TRUE;
    case WM_CAPTURECHANGED:
      // Another window took the mouse in mid-drag: the row stays where it was.
      if (dragRow_ >= 0) EndDrag();
      return TRUE;
    case WM_CLOSE:
      Close();
      return TRUE;
    default:
      return FALSE;
  }
}

void ListOrderDialog::OnInitDialog() {
  list_ = GetDlgItem(dialog_, IDC_LIST_ENTRIES);
  ListView_SetExtendedListViewStyle(list_, LVS_EX_FULLROWSELECT | LVS_EX_INFOTIP | LVS_EX_LABELTIP);
  SetWindowTheme(list_, L"Explorer", nullptr);
  RECT width{0, 0, kFirstColumnWidth, 0};
  MapDialogRect(dialog_, &width);
  RECT inside{};
  GetClientRect(list_, &inside);
  for (int column = 0; column < ListOrderDocument::kColumnCount; ++column) {
    std::wstring title = Widen(entries_->ColumnTitle(column));
    LVCOLUMNW info{};
    info.mask = LVCF_TEXT | LVCF_WIDTH;
    info.pszText = title.data();
    info.cx = column == 0 ? width.right : inside.right - width.right;
    ListView_InsertColumn(list_, column, &info);
  }

  // The default's mark: its icon and a bold first cell.
  const int markSize =
      MulDiv(16, static_cast<int>(GetDpiForWindow(dialog_)), USER_DEFAULT_SCREEN_DPI);
  marks_.reset(ImageList_Create(markSize, markSize, ILC_COLOR32 | ILC_MASK, 1, 0));
  const UniqueIcon icon(static_cast<HICON>(LoadImageW(
      instance_, MAKEINTRESOURCEW(IDI_DEFAULT_ACCOUNT), IMAGE_ICON, markSize, markSize, 0)));
  // The image list copies the picture, so the icon may be destroyed when this method ends.
  ImageList_AddIcon(marks_.get(), icon.get());
  ListView_SetImageList(list_, marks_.get(), LVSIL_SMALL);
  LOGFONTW font{};
  GetObjectW(reinterpret_cast<HFONT>(SendMessageW(dialog_, WM_GETFONT, 0, 0)), sizeof(font), &font);
  font.lfWeight = FW_BOLD;
  boldFont_.reset(CreateFontIndirectW(&font));

  // The commands the list offers, from the top; the others hidden.
  int slot = 0;
  for (const int id : kButtonIds) {
    HWND button = GetDlgItem(dialog_, id);
    const std::optional<Command> command = CommandOfId(id);
    const auto offered = entries_->DialogCommands();
    if (!command || std::find(offered.begin(), offered.end(), *command) == offered.end()) {
      ShowWindow(button, SW_HIDE);
      continue;
    }
    SetWindowTextW(button, Widen(Tr(CommandOf(*command).caption)).c_str());
    // slot counts only the offered commands, so hidden ones leave no gap: the third button shown,
    // slot 2, spans 7 + 2 * 17 = 41 to 55 units.
    RECT place{kButtonLeft, kButtonTop + slot * kButtonStep, kButtonLeft + kButtonWidth,
               kButtonTop + slot * kButtonStep + kButtonHeight};
    MapDialogRect(dialog_, &place);
    MoveWindow(button, place.left, place.top, place.right - place.left, place.bottom - place.top,
               FALSE);
    ++slot;
  }
  SetDlgItemTextW(dialog_, IDCANCEL, Widen(Tr(kCloseButton)).c_str());

  FillRows();
  if (entries_->RowCount() > 0) SelectRow(0);
  UpdateState();
}

// Brings the list in line with the document without emptying it, so that rows which remain keep
// their selection. Surplus rows go from index count: with 7 shown and 5 wanted, index 5 is deleted
// twice.
void ListOrderDialog::FillRows() {
  const int count = static_cast<int>(entries_->RowCount());
  while (ListView_GetItemCount(list_) > count) ListView_DeleteItem(list_, count);
  for (int row = 0; row < count; ++row) {
    const auto position = static_cast<std::size_t>(row);
    std::wstring first = Widen(entries_->CellText(position, 0));
    LVITEMW item{};
    item.mask = LVIF_TEXT | LVIF_IMAGE;
    item.iItem = row;
    item.pszText = first.data();
    // Image 0 is the mark, the one picture in marks_; I_IMAGENONE also takes it off a row that was
    // the default before.
    item.iImage = entries_->IsDefault(position) ? 0 : I_IMAGENONE;
    if (row >= ListView_GetItemCount(list_)) {
      ListView_InsertItem(list_, &item);
    } else {
      ListView_SetItem(list_, &item);
    }
    std::wstring second = Widen(entries_->CellText(position, 1));
    ListView_SetItemText(list_, row, 1, second.data());
  }
}

std::optional<std::size_t> ListOrderDialog::Selected() const {
  const int row = ListView_GetNextItem(list_, -1, LVNI_SELECTED);
  if (row < 0) return std::nullopt;
  return static_cast<std::size_t>(row);
}

void ListOrderDialog::SelectRow(int row) {
  // Index -1 means every row, so an old selection does not stay beside the new one; a negative row
  // leaves nothing selected.
  ListView_SetItemState(list_, -1, 0, LVIS_SELECTED | LVIS_FOCUSED);
  if (row < 0) return;
  ListView_SetItemState(list_, row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
  ListView_EnsureVisible(list_, row, FALSE);
}

// After every change: the rows (few) drawn anew, the row selected, the state.
void ListOrderDialog::Changed(int selected) {
  entries_->Edited();
  FillRows();
  SelectRow(selected);
  UpdateState();
}

// Also runs on LVN_ITEMCHANGED, so a click or arrow key that moves the selection sets the buttons
// anew. An id without a command gets a disabled button.
void ListOrderDialog::UpdateState() {
  const std::optional<std::size_t> selected = Selected();
  for (const int id : kButtonIds) {
    const std::optional<Command> command = CommandOfId(id);
    EnableWindow(GetDlgItem(dialog_, id),
                 command && entries_->Enabled(*command, selected) ? TRUE : FALSE);
  }
  const std::string title = entries_->Title() + (entries_->ShowsModified() ? "*" : "");
  SetWindowTextW(dialog_, Widen(title).c_str());
  SetDlgItemTextW(dialog_, IDC_LIST_STATUS, Widen(entries_->Status().text).c_str());
}

void ListOrderDialog::OnCommand(int id) {
  if (id == IDCANCEL) {
    Close();
    return;
  }
  const std::optional<Command> command = CommandOfId(id);
  const std::optional<std::size_t> selected = Selected();
  // Shortcuts arrive here whatever the buttons show, so the document is asked again before
  // anything is changed.
  if (!command || !entries_->Enabled(*command, selected)) return;
  OrderedListEditor& editor = entries_->Editor();
  const std::size_t row = selected.value_or(0);
  const std::size_t last = entries_->RowCount() - 1;
  switch (*command) {
    case Command::kMoveUp:
      editor.MoveUp(row);
      Changed(static_cast<int>(row - 1));
      break;
    case Command::kMoveDown:
      editor.MoveDown(row);
      Changed(static_cast<int>(row + 1));
      break;
    case Command::kMoveToTop:
      editor.MoveToTop(row);
      Changed(0);
      break;
    case Command::kMoveToBottom:
      editor.MoveToBottom(row);
      Changed(static_cast<int>(last));
      break;
    case Command::kSetAsDefault:
      editor.SetAsDefault(row);
      Changed(static_cast<int>(row));
      break;
    case Command::kUndo:
    case Command::kRedo: {
      const bool undo = *command == Command::kUndo;
      // Read before Undo or Redo runs, as that changes which step is next.
      const RowChange change = undo ? editor.NextUndoChange() : editor.NextRedoChange();
      if (undo) {
        editor.Undo();
      } else {
        editor.Redo();
      }
      // An undone or redone move selects the row it moves.
      Changed(change.kind == RowChange::Kind::kMove ? static_cast<int>(change.to)
                                                    : static_cast<int>(row));
      break;
    }
    case Command::kSave:
      // Saving is no edit, so Changed is passed over: Edited is not called and the selection
      // stays.
      entries_->Save();
      FillRows();
      UpdateState();
      break;
    default:
      break;
  }
}

void ListOrderDialog::Close() {
  if (!entries_->MayClose()) {
    UpdateState();
    return;
  }
  // This ends the loop in Run, which destroys the window only after enabling the owner; here it is
  // just hidden.
  open_ = false;
  ShowWindow(dialog_, SW_HIDE);
  // A close sent, not posted (another program's, a test's), would leave the
  // loop waiting for one more message before it sees the dialog closed.
  PostMessageW(dialog_, WM_NULL, 0, 0);
}

LRESULT ListOrderDialog::OnNotify(const NMHDR& header) {
  if (header.hwndFrom != list_) return 0;
  switch (header.code) {
    case NM_CUSTOMDRAW:
      return OnCustomDraw(*reinterpret_cast<NMLVCUSTOMDRAW*>(const_cast<NMHDR*>(&header)));
    case LVN_ITEMCHANGED:
      UpdateState();
      return 0;
    case LVN_GETINFOTIPW: {
      auto& tip = const_cast<NMLVGETINFOTIPW&>(reinterpret_cast<const NMLVGETINFOTIPW&>(header));
      std::string text(entries_->ListHint());
      if (tip.iItem >= 0 && static_cast<std::size_t>(tip.iItem) < entries_->RowCount()) {
        const std::string mark = entries_->MarkToolTip(static_cast<std::size_t>(tip.iItem));
        if (!mark.empty()) text = mark + "\n" + text;
      }
      // Cuts a text longer than the list's buffer and keeps its closing null.
      lstrcpynW(tip.pszText, Widen(text).c_str(), tip.cchTextMax);
      return 0;
    }
    case LVN_BEGINDRAG:
      dragRow_ = reinterpret_cast<const NMLISTVIEW&>(header).iItem;
      if (dragRow_ >= 0) {
        SelectRow(dragRow_);
        // With the capture, mouse moves and the release reach the dialog, in its client
        // coordinates, even when the pointer leaves it.
        SetCapture(dialog_);
      }
      return 0;
    default:
      return 0;
  }
}

// The default's first cell in bold.
LRESULT ListOrderDialog::OnCustomDraw(NMLVCUSTOMDRAW& draw) const {
  switch (draw.nmcd.dwDrawStage) {
    case CDDS_PREPAINT:
    case CDDS_ITEMPREPAINT:
      // Asks first for a call per row, then for one per cell; without both, the cell case below is
      // not reached.
      return CDRF_NOTIFYITEMDRAW | CDRF_NOTIFYSUBITEMDRAW;
    case CDDS_ITEMPREPAINT | CDDS_SUBITEM: {
      const std::size_t row = draw.nmcd.dwItemSpec;
      const bool bold =
          draw.iSubItem == 0 && row < entries_->RowCount() && entries_->IsDefault(row);
      // The font is set for plain cells too, since the device context could otherwise carry the
      // bold font on to the next cell.
      SelectObject(
          draw.nmcd.hdc,
          bold ? boldFont_.get() : reinterpret_cast<HFONT>(SendMessageW(list_, WM_GETFONT, 0, 0)));
      return CDRF_NEWFONT;
    }
    default:
      return CDRF_DODEFAULT;
  }
}

int ListOrderDialog::DropPosition(POINT clientPoint) const {
  POINT point = clientPoint;
  MapWindowPoints(dialog_, list_, &point, 1);
  return DropPositionIn(list_, point, entries_->RowCount());
}

void ListOrderDialog::OnMouseMove(POINT clientPoint) {
  if (dragRow_ < 0) return;
  const int position = DropPosition(clientPoint);
  ShowDropMark(list_, position, entries_->RowCount());
  SetCursor(LoadCursorW(nullptr, MAKEINTRESOURCEW(position < 0 ? 32648 : 32512)));  // NO, ARROW
}

void ListOrderDialog::OnLeftButtonUp(POINT clientPoint) {
  if (dragRow_ < 0) return;
  // Kept here because EndDrag sets dragRow_ to -1.
  const int from = dragRow_;
  const int position = DropPosition(clientPoint);
  EndDrag();
  if (position < 0) return;  // dropped outside the list: nothing happens
  // Row 1 dropped before position 4 ends at row 3, as its own removal shifts the rows below it up
  // by one.
  const int to = DroppedRow(from, position);
  if (entries_->Editor().Move(static_cast<std::size_t>(from), static_cast<std::size_t>(to))) {
    Changed(to);
  }
}

void ListOrderDialog::EndDrag() {
  // Reset before the release: ReleaseCapture sends WM_CAPTURECHANGED, and its handler would call
  // EndDrag again while a drag still counts as running.
  dragRow_ = -1;
  ShowDropMark(list_, -1, entries_->RowCount());
  if (GetCapture() == dialog_) ReleaseCapture();
}

}  // namespace quenmarch::win32
