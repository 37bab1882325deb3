#include "win32/main_window.h"

#include <windows.h>
// The other Win32 headers need windows.h before them.
#include <commctrl.h>
#include <uxtheme.h>
#include <windowsx.h>

#include <algorithm>
#include <array>

#include "document/columns.h"
#include "document/commands.h"
#include "document/window_texts.h"
#include "editor/account_marks.h"
#include "editor/window_layout.h"
#include "regtools/window_placement.h"
#include "translation/translate.h"
#include "win32/application_title.h"
#include "win32/dialogs.h"
#include "win32/list_accessibility.h"
#include "win32/menus.h"
#include "win32/recoloured_icon.h"
#include "win32/resource_ids.h"
#include "win32/wide_text.h"

namespace quenmarch::win32 {
namespace {

// Below this the "Server Name" column stops shrinking and a scroll bar appears.
constexpr int kServerNameMinimumWidth = 60;
// A header's text margins on both sides together, at 96 dots per inch.
constexpr int kTitleMargins = 12;

// The tool bar's buttons: a picture and a command of the document's table,
// whose caption and tool tip they show; only Save shows its caption beside the
// picture. Icon 0 is a separator.
struct ButtonSpec {
  int icon;
  int command;
  Command id;
};
constexpr std::array<ButtonSpec, 10> kButtons{{
    {IDI_SAVE, IDM_SAVE, Command::kSave},
    {0, 0, Command::kSave},
    {IDI_MOVE_UP, IDM_MOVE_UP, Command::kMoveUp},
    {IDI_MOVE_DOWN, IDM_MOVE_DOWN, Command::kMoveDown},
    {IDI_MOVE_TOP, IDM_MOVE_TOP, Command::kMoveToTop},
    {IDI_MOVE_BOTTOM, IDM_MOVE_BOTTOM, Command::kMoveToBottom},
    {IDI_SORT, IDM_SORT, Command::kSortByServerName},
    {0, 0, Command::kSave},
    {IDI_UNDO, IDM_UNDO, Command::kUndo},
    {IDI_REDO, IDM_REDO, Command::kRedo},
}};

// The columns' widths as designed; the stretching one starts at its least.
std::vector<int> DesignedWidths() {
  std::vector<int> widths;
  for (std::size_t column = 0; column < Columns().size(); ++column) {
    widths.push_back(column == kStretchColumn ? kServerNameMinimumWidth : Columns()[column].width);
  }
  return widths;
}

// True when some of the rectangle is on one of the screens now attached: a
// place remembered on a screen since removed is not used.
bool OnAScreen(const RECT& rect) {
  return MonitorFromRect(&rect, MONITOR_DEFAULTTONULL) != nullptr;
}

constexpr DWORD kWindowStyle = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN;

// What the frame (borders, title, menu bar) adds to the window's inside, whose
// size the placement keeps.
SIZE FrameAround(UINT dpi) {
  RECT frame{};
  AdjustWindowRectExForDpi(&frame, kWindowStyle, TRUE, 0, dpi);
  return {frame.right - frame.left, frame.bottom - frame.top};
}

// A caption as a button shows it: without the mnemonic, unless the button takes
// its access key (Save).
std::wstring ButtonCaption(const CommandSpec& command, bool keepMnemonic) {
  std::string caption(Tr(command.caption));
  if (!keepMnemonic) std::erase(caption, '&');
  return Widen(caption);
}

}  // namespace

MainWindow::MainWindow(HINSTANCE instance, Dialogs& dialogs, const Clock& clock)
    : instance_(instance),
      dialogs_(dialogs),
      prompts_(dialogs, window_),
      document_(prompts_, clock, ApplicationTitle()),
      editor_(document_.Editor()) {
  document_.SetView(this);
}

std::wstring MainWindow::AccessibleRowName(std::size_t position) const {
  return accessibility_ ? accessibility_->NameOfChild(static_cast<long>(position) + 1)
                        : std::wstring();
}

MainWindow::~MainWindow() {
  document_.SetView(nullptr);
  // The controls go with the window, before the font and images they use.
  if (window_ != nullptr) DestroyWindow(window_);
}

bool MainWindow::Create() {
  WNDCLASSEXW windowClass{};
  windowClass.cbSize = sizeof(windowClass);
  windowClass.lpfnWndProc = &MainWindow::WindowProc;
  windowClass.hInstance = instance_;
  windowClass.hIcon = LoadIconW(instance_, MAKEINTRESOURCEW(IDI_QUENMARCH));
  windowClass.hIconSm = static_cast<HICON>(LoadImageW(instance_, MAKEINTRESOURCEW(IDI_QUENMARCH),
                                                      IMAGE_ICON, GetSystemMetrics(SM_CXSMICON),
                                                      GetSystemMetrics(SM_CYSMICON), LR_SHARED));
  windowClass.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));  // IDC_ARROW
  windowClass.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
  windowClass.lpszClassName = kClassName;
  // A second window in the same process (tests) finds the class registered.
  if (RegisterClassExW(&windowClass) == 0 && GetLastError() != ERROR_CLASS_ALREADY_EXISTS) {
    return false;
  }
  keys_ = MakeKeys();
  UniqueMenu menuBar = MakeMenuBar(&profilesMenu_);

  const std::optional<WindowPlacement> remembered = ReadWindowPlacement();
  columnWidths_ = remembered && remembered->columnWidths.size() == Columns().size()
                      ? remembered->columnWidths
                      : DesignedWidths();
  const UINT systemDpi = GetDpiForSystem();
  CreateWindowExW(
      0, kClassName, kTitle, kWindowStyle, 0, 0,
      MulDiv(layout::kWindowWidth, static_cast<int>(systemDpi), USER_DEFAULT_SCREEN_DPI),
      MulDiv(layout::kWindowHeight, static_cast<int>(systemDpi), USER_DEFAULT_SCREEN_DPI), nullptr,
      menuBar.get(), instance_, this);
  // The window owns its menu bar from here on and destroys it with itself.
  if (window_ != nullptr) static_cast<void>(menuBar.release());
  if (window_ == nullptr || accounts_ == nullptr) return false;
  WidenToFitColumns();

  // The place it closed at, as the system keeps a window's normal place; the
  // window stays hidden until the program shows it.
  if (remembered) {
    const SIZE frame = FrameAround(GetDpiForWindow(window_));
    const RECT rect{remembered->x, remembered->y, remembered->x + remembered->width + frame.cx,
                    remembered->y + remembered->height + frame.cy};
    if (OnAScreen(rect)) {
      WINDOWPLACEMENT placement{};
      placement.length = sizeof(placement);
      placement.showCmd = SW_HIDE;
      placement.rcNormalPosition = rect;
      SetWindowPlacement(window_, &placement);
      startMaximized_ = remembered->maximized;
    }
  }
  return true;
}

int MainWindow::ShowCommand(int requested) const {
  const bool plain = requested == SW_SHOWNORMAL || requested == SW_SHOWDEFAULT;
  return startMaximized_ && plain ? SW_SHOWMAXIMIZED : requested;
}

void MainWindow::RememberPlacement() const {
  // A window never shown (start-up ended) has no place of the user's.
  if (!IsWindowVisible(window_)) return;
  WINDOWPLACEMENT placement{};
  placement.length = sizeof(placement);
  if (GetWindowPlacement(window_, &placement) == 0) return;
  const RECT& normal = placement.rcNormalPosition;
  const SIZE frame = FrameAround(dpi_);
  WindowPlacement remembered{normal.left,
                             normal.top,
                             std::max(1, static_cast<int>(normal.right - normal.left - frame.cx)),
                             std::max(1, static_cast<int>(normal.bottom - normal.top - frame.cy)),
                             placement.showCmd == SW_SHOWMAXIMIZED,
                             {}};
  // The columns at 96 dpi, so that they keep their look on another display.
  for (std::size_t column = 0; column < Columns().size(); ++column) {
    remembered.columnWidths.push_back(
        MulDiv(ListView_GetColumnWidth(accounts_, static_cast<int>(column)),
               USER_DEFAULT_SCREEN_DPI, static_cast<int>(dpi_)));
  }
  WriteWindowPlacement(remembered);
}

LRESULT CALLBACK MainWindow::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  MainWindow* self = nullptr;
  if (message == WM_NCCREATE) {
    const auto* creation = reinterpret_cast<const CREATESTRUCTW*>(lParam);
    self = static_cast<MainWindow*>(creation->lpCreateParams);
    self->window_ = window;
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
  } else {
    self = reinterpret_cast<MainWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  }
  if (self == nullptr) return DefWindowProcW(window, message, wParam, lParam);
  if (message == WM_NCDESTROY) {
    SetWindowLongPtrW(window, GWLP_USERDATA, 0);
    self->window_ = nullptr;
    return DefWindowProcW(window, message, wParam, lParam);
  }
  return self->HandleMessage(message, wParam, lParam);
}

LRESULT MainWindow::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE:
      return OnCreate() ? 0 : -1;
    case WM_SIZE:
      OnSize();
      return 0;
    case WM_GETMINMAXINFO:
      reinterpret_cast<MINMAXINFO*>(lParam)->ptMinTrackSize = {Scaled(layout::kMinimumWidth),
                                                               Scaled(layout::kMinimumHeight)};
      return 0;
    case WM_SETFOCUS:
      SetFocus(accounts_);
      return 0;
    case WM_COMMAND:
      OnCommand(LOWORD(wParam));
      return 0;
    case WM_NOTIFY:
      return OnNotify(*reinterpret_cast<const NMHDR*>(lParam));
    case WM_CONTEXTMENU:
      OnContextMenu(reinterpret_cast<HWND>(wParam), {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
      return 0;
    case WM_INITMENUPOPUP:
      OnInitMenuPopup(reinterpret_cast<HMENU>(wParam));
      return 0;
    case WM_MOUSEMOVE:
      OnMouseMove({GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
      return 0;
    case WM_LBUTTONUP:
      OnLeftButtonUp({GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
      return 0;
    case WM_CAPTURECHANGED:
      OnCaptureChanged();
      return 0;
    case kFitColumnsMessage:
      FitServerNameColumn();
      return 0;
    case WM_SYSCOLORCHANGE:
    case WM_SETTINGCHANGE:
      // The common controls learn of new colours only from their window.
      for (HWND control : {toolbar_, accounts_, status_}) {
        SendMessageW(control, message, wParam, lParam);
      }
      FollowSystemColours(HighContrastOn() ? std::optional(SystemContrastColours()) : std::nullopt);
      return 0;
    case WM_DPICHANGED:
      OnDpiChanged(HIWORD(wParam), *reinterpret_cast<const RECT*>(lParam));
      return 0;
    case WM_CLOSE:
      OnClose();
      return 0;
    case WM_QUERYENDSESSION:
      return OnQueryEndSession() ? TRUE : FALSE;
    case WM_TIMER:
      if (wParam == kWaitTimer) document_.WaitTick();
      if (wParam == kDragScrollTimer) DragScrollTick();
      return 0;
    case WM_ENDSESSION:
      if (wParam != FALSE) RememberPlacement();
      return 0;
    case WM_DESTROY:
      accessibility_.reset();
      PostQuitMessage(0);
      return 0;
    default:
      return DefWindowProcW(window_, message, wParam, lParam);
  }
}

bool MainWindow::OnCreate() {
  dpi_ = GetDpiForWindow(window_);
  if (HighContrastOn()) contrast_ = SystemContrastColours();
  CreateControls();
  accessibility_ = std::make_unique<ListAccessibility>(
      accounts_, AccountListAccessibleName(), [this](std::size_t position) {
        if (position >= editor_.RowCount()) return std::string();
        return RowAccessibleText(editor_.RowAt(position).accountNumber,
                                 RowMarkToolTip(editor_, position, editor_.DefaultAccount()));
      });
  ApplyDpi();
  UpdateCommands();
  return toolbar_ != nullptr && accounts_ != nullptr && status_ != nullptr;
}

void MainWindow::CreateControls() {
  toolbar_ = CreateWindowExW(0, TOOLBARCLASSNAMEW, nullptr,
                             WS_CHILD | WS_VISIBLE | TBSTYLE_FLAT | TBSTYLE_LIST |
                                 TBSTYLE_TOOLTIPS | CCS_TOP | CCS_NODIVIDER,
                             0, 0, 0, 0, window_, reinterpret_cast<HMENU>(IDC_TOOLBAR), instance_,
                             nullptr);
  SendMessageW(toolbar_, TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON), 0);
  SendMessageW(toolbar_, TB_SETEXTENDEDSTYLE, 0, TBSTYLE_EX_MIXEDBUTTONS);

  accounts_ = CreateWindowExW(WS_EX_CLIENTEDGE, WC_LISTVIEWW, nullptr,
                              WS_CHILD | WS_VISIBLE | WS_TABSTOP | LVS_REPORT | LVS_SINGLESEL |
                                  LVS_OWNERDATA | LVS_NOSORTHEADER | LVS_SHAREIMAGELISTS,
                              0, 0, 0, 0, window_, reinterpret_cast<HMENU>(IDC_ACCOUNTS), instance_,
                              nullptr);
  SetWindowTheme(accounts_, L"Explorer", nullptr);
  SetWindowSubclass(accounts_, &MainWindow::ListProc, 0, reinterpret_cast<DWORD_PTR>(this));
  ListView_SetExtendedListViewStyle(
      accounts_, LVS_EX_FULLROWSELECT | LVS_EX_DOUBLEBUFFER | LVS_EX_INFOTIP | LVS_EX_LABELTIP);
  for (std::size_t i = 0; i < Columns().size(); ++i) {
    std::wstring title = Widen(Tr(Columns()[i].title));
    LVCOLUMNW column{};
    column.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_SUBITEM;
    column.pszText = title.data();
    column.cx = columnWidths_.at(i);
    column.iSubItem = static_cast<int>(i);
    SendMessageW(accounts_, LVM_INSERTCOLUMNW, i, reinterpret_cast<LPARAM>(&column));
  }

  status_ =
      CreateWindowExW(0, STATUSCLASSNAMEW, nullptr, WS_CHILD | WS_VISIBLE | SBARS_SIZEGRIP, 0, 0, 0,
                      0, window_, reinterpret_cast<HMENU>(IDC_STATUS), instance_, nullptr);
  // Owned by the window, so destroyed with it.
  statusTip_ =
      CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr,
                      WS_POPUP | TTS_NOPREFIX | TTS_ALWAYSTIP, CW_USEDEFAULT, CW_USEDEFAULT,
                      CW_USEDEFAULT, CW_USEDEFAULT, window_, nullptr, instance_, nullptr);
  TTTOOLINFOW tool = StatusTool();
  wchar_t none[] = L"";
  tool.lpszText = none;
  SendMessageW(statusTip_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
}

TTTOOLINFOW MainWindow::StatusTool() const {
  TTTOOLINFOW tool{};
  tool.cbSize = sizeof(tool);
  tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
  tool.hwnd = window_;
  tool.uId = reinterpret_cast<UINT_PTR>(status_);
  return tool;
}

int MainWindow::Scaled(int pixels) const {
  return MulDiv(pixels, static_cast<int>(dpi_), USER_DEFAULT_SCREEN_DPI);
}

UniqueImageList MainWindow::LoadToolBarImages(int size, int idOffset) const {
  UniqueImageList images(ImageList_Create(size, size, ILC_COLOR32 | ILC_MASK, kButtons.size(), 0));
  for (const ButtonSpec& button : kButtons) {
    if (button.icon == 0) continue;
    UniqueIcon icon(static_cast<HICON>(LoadImageW(
        instance_, MAKEINTRESOURCEW(button.icon + idOffset), IMAGE_ICON, size, size, 0)));
    if (contrast_) {
      if (UniqueIcon recoloured = RecolouredIcon(
              icon.get(), idOffset == 0 ? contrast_->buttonText : contrast_->grayText)) {
        icon = std::move(recoloured);
      }
    }
    ImageList_AddIcon(images.get(), icon.get());
  }
  return images;
}

void MainWindow::LoadPictures() {
  // The tool bar keeps its buttons; only the pictures are made anew.
  const int imageSize = Scaled(layout::kImageSize);
  UniqueImageList images = LoadToolBarImages(imageSize, 0);
  UniqueImageList disabledImages = LoadToolBarImages(imageSize, IDI_DISABLED_OFFSET);
  SendMessageW(toolbar_, TB_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(images.get()));
  SendMessageW(toolbar_, TB_SETDISABLEDIMAGELIST, 0,
               reinterpret_cast<LPARAM>(disabledImages.get()));
  // The old lists only now, no longer in use.
  toolbarImages_ = std::move(images);
  disabledToolbarImages_ = std::move(disabledImages);

  // The row markers in the Acct# column, in RowMarkImage's order: the default
  // account, an account that Thunderbird does not show now, one it skips.
  const int markSize = Scaled(16);
  UniqueImageList marks(ImageList_Create(markSize, markSize, ILC_COLOR32 | ILC_MASK, 3, 0));
  for (const int id : {IDI_DEFAULT_ACCOUNT, IDI_NOT_SHOWN, IDI_SKIPPED}) {
    UniqueIcon icon(static_cast<HICON>(
        LoadImageW(instance_, MAKEINTRESOURCEW(id), IMAGE_ICON, markSize, markSize, 0)));
    if (contrast_) {
      if (UniqueIcon recoloured = RecolouredIcon(icon.get(), contrast_->windowText)) {
        icon = std::move(recoloured);
      }
    }
    ImageList_AddIcon(marks.get(), icon.get());
  }
  ListView_SetImageList(accounts_, marks.get(), LVSIL_SMALL);
  rowMarkImages_ = std::move(marks);
}

MainWindow::ContrastColours MainWindow::SystemContrastColours() {
  return {GetSysColor(COLOR_BTNTEXT), GetSysColor(COLOR_GRAYTEXT), GetSysColor(COLOR_WINDOWTEXT)};
}

void MainWindow::FollowSystemColours(std::optional<ContrastColours> contrast) {
  contrast_ = contrast;
  LoadPictures();
  InvalidateRect(toolbar_, nullptr, TRUE);
  InvalidateRect(accounts_, nullptr, TRUE);
}

// Font, pictures and column widths for the window's current DPI.
void MainWindow::ApplyDpi() {
  NONCLIENTMETRICSW metrics{};
  metrics.cbSize = sizeof(metrics);
  if (SystemParametersInfoForDpi(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0, dpi_)) {
    font_.reset(CreateFontIndirectW(&metrics.lfMessageFont));
  }
  LOGFONTW bold = metrics.lfMessageFont;
  bold.lfWeight = FW_BOLD;
  boldFont_.reset(CreateFontIndirectW(&bold));
  for (HWND control : {toolbar_, accounts_, status_, statusTip_}) {
    SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font_.get()), TRUE);
  }
  // A width makes the tip break its lines at the details' line ends.
  SendMessageW(statusTip_, TTM_SETMAXTIPWIDTH, 0, Scaled(600));

  LoadPictures();
  if (SendMessageW(toolbar_, TB_BUTTONCOUNT, 0, 0) == 0) {
    std::array<TBBUTTON, kButtons.size()> buttons{};
    std::array<std::wstring, kButtons.size()> captions;
    int image = 0;
    for (std::size_t i = 0; i < kButtons.size(); ++i) {
      if (kButtons[i].icon == 0) {
        buttons[i].fsStyle = BTNS_SEP;
        continue;
      }
      buttons[i].iBitmap = image++;
      buttons[i].idCommand = kButtons[i].command;
      buttons[i].fsState = TBSTATE_ENABLED;
      buttons[i].fsStyle = static_cast<BYTE>(BTNS_AUTOSIZE | BTNS_BUTTON |
                                             (kButtons[i].command == IDM_SAVE ? BTNS_SHOWTEXT : 0));
      captions[i] = ButtonCaption(CommandOf(kButtons[i].id), kButtons[i].command == IDM_SAVE);
      buttons[i].iString = reinterpret_cast<INT_PTR>(captions[i].c_str());
    }
    SendMessageW(toolbar_, TB_ADDBUTTONSW, buttons.size(),
                 reinterpret_cast<LPARAM>(buttons.data()));
  }
  SendMessageW(toolbar_, TB_AUTOSIZE, 0, 0);

  // At a new DPI the widths the user set, scaled; the first time those it
  // closed with.
  if (dpiApplied_ != 0) {
    for (std::size_t i = 0; i < Columns().size(); ++i) {
      columnWidths_[i] = MulDiv(ListView_GetColumnWidth(accounts_, static_cast<int>(i)),
                                USER_DEFAULT_SCREEN_DPI, static_cast<int>(dpiApplied_));
    }
  }
  for (std::size_t i = 0; i < Columns().size(); ++i) {
    ListView_SetColumnWidth(accounts_, static_cast<int>(i),
                            std::max(Scaled(columnWidths_[i]), TitleWidth(i)));
  }
  dpiApplied_ = dpi_;
  OnSize();
}

// The tool bar on top, the status bar at the bottom, the list between them.
void MainWindow::OnSize() {
  if (accounts_ == nullptr) return;
  SendMessageW(toolbar_, TB_AUTOSIZE, 0, 0);
  SendMessageW(status_, WM_SIZE, 0, 0);
  RECT client{};
  GetClientRect(window_, &client);
  RECT toolbarRect{};
  GetWindowRect(toolbar_, &toolbarRect);
  RECT statusRect{};
  GetWindowRect(status_, &statusRect);
  const int top = toolbarRect.bottom - toolbarRect.top;
  const int bottom = client.bottom - (statusRect.bottom - statusRect.top);
  MoveWindow(accounts_, 0, top, client.right, std::max(0, bottom - top), TRUE);
  FitServerNameColumn();
}

LRESULT CALLBACK MainWindow::ListProc(HWND list, UINT message, WPARAM wParam, LPARAM lParam,
                                      UINT_PTR /*id*/, DWORD_PTR self) {
  if (message == WM_NCDESTROY) RemoveWindowSubclass(list, &MainWindow::ListProc, 0);
  auto& window = *reinterpret_cast<MainWindow*>(self);
  const LRESULT result = DefSubclassProc(list, message, wParam, lParam);
  // A vertical scroll bar that comes with more rows narrows the inside.
  if (message == WM_SIZE) window.FitServerNameColumn();
  // A column the user widened or narrowed leaves another width: fitted once the
  // drag ends, for the header measures the dragged column from its left edge,
  // which a fit during the drag would move. (The header tells the list, which
  // does not pass every change on.)
  if (message == WM_NOTIFY) {
    const auto& header = *reinterpret_cast<const NMHDR*>(lParam);
    if (header.hwndFrom != ListView_GetHeader(list)) return result;
    switch (header.code) {
      case HDN_BEGINTRACKW:
      case HDN_BEGINTRACKA:
        window.trackingColumn_ = true;
        break;
      case HDN_ENDTRACKW:
      case HDN_ENDTRACKA:
        window.trackingColumn_ = false;
        PostMessageW(window.window_, kFitColumnsMessage, 0, 0);
        break;
      case HDN_ITEMCHANGEDW:
      case HDN_ITEMCHANGEDA:
        if (!window.trackingColumn_) window.FitServerNameColumn();
        break;
      default:
        break;
    }
  }
  return result;
}

void MainWindow::FitServerNameColumn() {
  if (accounts_ == nullptr || fittingColumns_) return;
  fittingColumns_ = true;
  RECT inside{};
  GetClientRect(accounts_, &inside);
  int others = 0;
  for (std::size_t column = 0; column < Columns().size(); ++column) {
    if (column != kStretchColumn) {
      others += ListView_GetColumnWidth(accounts_, static_cast<int>(column));
    }
  }
  const int least = std::max(Scaled(kServerNameMinimumWidth), TitleWidth(kStretchColumn));
  ListView_SetColumnWidth(accounts_, static_cast<int>(kStretchColumn),
                          std::max(least, static_cast<int>(inside.right) - others));
  fittingColumns_ = false;
}

// A longer translation of the titles can need more than the designed width:
// the new window grows once, so that the columns fit beside a vertical scroll
// bar and no horizontal one appears.
void MainWindow::WidenToFitColumns() {
  int needed = GetSystemMetricsForDpi(SM_CXVSCROLL, dpi_);
  for (std::size_t column = 0; column < Columns().size(); ++column) {
    needed += column == kStretchColumn
                  ? std::max(Scaled(kServerNameMinimumWidth), TitleWidth(column))
                  : ListView_GetColumnWidth(accounts_, static_cast<int>(column));
  }
  RECT inside{};
  GetClientRect(accounts_, &inside);
  if (needed <= inside.right) return;
  RECT outer{};
  GetWindowRect(window_, &outer);
  SetWindowPos(window_, nullptr, 0, 0, outer.right - outer.left + needed - inside.right,
               outer.bottom - outer.top, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// What a column's title needs in the list's font, with the header's margins,
// so that a longer translation is not cut.
int MainWindow::TitleWidth(std::size_t column) const {
  const std::wstring title = Widen(Tr(Columns()[column].title));
  const auto width =
      SendMessageW(accounts_, LVM_GETSTRINGWIDTHW, 0, reinterpret_cast<LPARAM>(title.c_str()));
  return static_cast<int>(width) + Scaled(kTitleMargins);
}

void MainWindow::OnDpiChanged(UINT dpi, const RECT& suggested) {
  dpi_ = dpi;
  SetWindowPos(window_, nullptr, suggested.left, suggested.top, suggested.right - suggested.left,
               suggested.bottom - suggested.top, SWP_NOZORDER | SWP_NOACTIVATE);
  ApplyDpi();
}

std::optional<std::string> MainWindow::ToolTipOf(int command) {
  for (const ButtonSpec& button : kButtons) {
    if (button.icon != 0 && button.command == command) {
      return std::string(Tr(CommandOf(button.id).toolTip));
    }
  }
  return std::nullopt;
}

bool MainWindow::TranslateKeys(MSG& message) {
  if (window_ == nullptr || !keys_) return false;
  // Tab moves the keyboard between the list and the tool bar, whose buttons the
  // arrow keys then walk and Enter or Space press.
  if (message.message == WM_KEYDOWN && message.wParam == VK_TAB &&
      (message.hwnd == accounts_ || message.hwnd == toolbar_)) {
    const bool toToolBar = message.hwnd == accounts_;
    SendMessageW(toolbar_, TB_SETHOTITEM, toToolBar ? 0 : static_cast<WPARAM>(-1), 0);
    SetFocus(toToolBar ? toolbar_ : accounts_);
    return true;
  }
  // Esc lets go of a dragged row where it was.
  if (message.message == WM_KEYDOWN && message.wParam == VK_ESCAPE && dragRow_ >= 0) {
    EndDrag();
    return true;
  }
  if (message.message == WM_CHAR && message.hwnd == accounts_ &&
      OnListChar(static_cast<wchar_t>(message.wParam))) {
    return true;
  }
  if (TranslateAcceleratorW(window_, keys_.get(), &message) == 0) return false;
  // Wine's window procedure opens the menu bar when Alt goes up unless it saw
  // another key go down meanwhile (Alt+Up, Alt+End, ...): the accelerator took
  // that key, so it is shown the key as well, which it otherwise ignores.
  if (message.message == WM_SYSKEYDOWN) {
    DefWindowProcW(window_, WM_SYSKEYDOWN, message.wParam, message.lParam);
  }
  return true;
}

}  // namespace quenmarch::win32
