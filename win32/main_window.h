#pragma once

// The program's one window on the Win32 API: the tool bar, the account list (a
// report list view), the status bar and the menus. It decides nothing: the
// document holds the file and runs every flow, the editing unit every change of
// the order; this maps its controls and messages onto them and draws.

#include <windows.h>
// The other Win32 headers need windows.h before them.
#include <commctrl.h>

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "document/document.h"
#include "win32/dialog_prompts.h"
#include "win32/handles.h"

namespace quenmarch {
class Clock;
}

namespace quenmarch::win32 {

class Dialogs;
class ListAccessibility;

class MainWindow : private DocumentView {
 public:
  static constexpr const wchar_t* kClassName = L"QuenmarchMainWindow";
  static constexpr const wchar_t* kTitle = L"Thunderbird Quenmarch";

  // The dialogs and the clock are the caller's and outlive the window.
  MainWindow(HINSTANCE instance, Dialogs& dialogs, const Clock& clock);
  ~MainWindow() override;
  MainWindow(const MainWindow&) = delete;
  MainWindow& operator=(const MainWindow&) = delete;

  // Makes the window and its controls, not yet shown, where and as large as it
  // was when it last closed (when that is still on a screen). False when it
  // cannot.
  bool Create();
  HWND Handle() const { return window_; }
  // How to show the window first: maximized when it closed so, else `requested`.
  int ShowCommand(int requested) const;

  // First show (Document::Start). False when start-up ends here: the program
  // then ends without showing the window.
  bool FormShow() { return document_.Start(); }

  // Makes the file the window's and lists it (Document::Open).
  bool OpenPreferences(const std::string& fileName) { return document_.Open(fileName); }

  // The window's keys (its accelerator table) and the list's type-ahead: true
  // when the message was one of them and has been handled. The message loop
  // asks this first.
  bool TranslateKeys(MSG& message);

  const std::string& PrefsFileName() const { return document_.FileName(); }
  // The account numbers of the rows, in row order, as their original bytes.
  std::vector<std::string> RowAccountNumbers() const;
  // The colours the monochrome pictures take in a high-contrast scheme: the
  // scheme's own for buttons' text, greyed text and the list's text.
  struct ContrastColours {
    COLORREF buttonText;
    COLORREF grayText;
    COLORREF windowText;
  };
  static ContrastColours SystemContrastColours();
  // The system's colours changed, or its high-contrast scheme came or went:
  // the pictures as designed, or (in high contrast) in those colours.
  void FollowSystemColours(std::optional<ContrastColours> contrast);

  // The name a screen reader gets for the row at `position`.
  std::wstring AccessibleRowName(std::size_t position) const;

  // The timer that drives Document::WaitTick while the document waits.
  static constexpr UINT_PTR kWaitTimer = 1;
  // The timer that scrolls the list while a drag rests near its top or bottom.
  static constexpr UINT_PTR kDragScrollTimer = 2;
  static constexpr UINT kDragScrollInterval = 50;  // milliseconds
  // Posted to itself: fit the columns once the header has settled.
  static constexpr UINT kFitColumnsMessage = WM_APP + 1;

 private:
  // DocumentView.
  void RowsReplaced() override;
  void RowMarksChanged() override;
  void StateChanged() override;

  static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  // The list's own messages that the window follows: its size, which changes
  // when a scroll bar comes or goes, and its header's column widths.
  static LRESULT CALLBACK ListProc(HWND list, UINT message, WPARAM wParam, LPARAM lParam,
                                   UINT_PTR id, DWORD_PTR self);
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);

  // One function per message.
  bool OnCreate();
  void OnSize();
  void OnCommand(int id);
  LRESULT OnNotify(const NMHDR& header);
  void OnContextMenu(HWND target, POINT screenPoint);
  void OnInitMenuPopup(HMENU menu);
  void OnClose();
  // Remembers the window's place, size and column widths for the next start.
  void RememberPlacement() const;
  // Logging off or shutting down: the unsaved-order question, the system told
  // why the program holds the session while it is open. False keeps it going.
  bool OnQueryEndSession();
  void OnDpiChanged(UINT dpi, const RECT& suggested);
  void OnMouseMove(POINT clientPoint);
  void OnLeftButtonUp(POINT clientPoint);
  void OnCaptureChanged();
  // Type-ahead: a character typed in the list; true when it was one.
  bool OnListChar(wchar_t unit);

  // Controls and their looks.
  void CreateControls();
  void ApplyDpi();
  // The tool bar's pictures and the row marks, at the DPI and in the colours now.
  void LoadPictures();
  // "Server Name" takes what the list's inside leaves after the other columns,
  // so that no horizontal scroll bar appears while they fit.
  void FitServerNameColumn();
  void WidenToFitColumns();
  static std::optional<std::string> ToolTipOf(int command);
  // The tool bar's pictures in their order; idOffset picks the faded twins.
  UniqueImageList LoadToolBarImages(int size, int idOffset) const;
  int Scaled(int pixels) const;
  int TitleWidth(std::size_t column) const;

  // The list.
  void FillAccountList();
  void GetCellText(int row, int column, wchar_t* buffer, int capacity) const;
  int SelectedRow() const;
  void SelectRow(int row);
  // After an edit: draws again the rows between the two positions (all rows
  // for a reorder), selects the row at `selected` and updates the commands.
  void RowsChanged(const RowChange& change, int selected);
  LRESULT OnCustomDraw(NMLVCUSTOMDRAW& draw) const;
  std::optional<std::size_t> Selected() const;

  // Commands.
  void MoveSelected(int id);
  void SortCommand();
  void SetAsDefaultCommand();
  // Edit > Identities... and Edit > Outgoing Servers...: the list's dialog.
  void ArrangeList(OrderedList kind);
  // File > Open Profile: filled with the profiles each time it opens.
  void FillOpenProfileMenu(HMENU menu);
  void UndoRedoCommand(bool undo);
  bool CommandEnabled(int id) const;
  void UpdateCommands();
  void UpdateTitle();
  void UpdateStatus();
  // The status bar as a tool of statusTip_.
  TTTOOLINFOW StatusTool() const;

  // Drag and drop of a row inside the list. The list's report view has no
  // insertion mark of its own: the window draws a line where the row would go.
  void BeginDrag(int row);
  int DropPosition(POINT clientPoint) const;
  void ShowDropPosition(int position);
  void DrawDropLine(HDC dc) const;
  // One row up or down while the pointer rests near the list's top or bottom.
  void DragScrollTick();
  void EndDrag();

  HINSTANCE instance_;
  Dialogs& dialogs_;
  HWND window_ = nullptr;
  DialogPrompts prompts_;
  Document document_;

  HWND toolbar_ = nullptr;
  HWND accounts_ = nullptr;
  HWND status_ = nullptr;
  HWND statusTip_ = nullptr;
  std::unique_ptr<ListAccessibility>
      accessibility_;  // the list's and its rows' names  // the status line's details, over the
                       // whole status bar
  UniqueAccelerators keys_;
  HMENU profilesMenu_ = nullptr;  // File > Open Profile, owned by the menu bar
  UINT dpi_ = USER_DEFAULT_SCREEN_DPI;
  std::optional<ContrastColours> contrast_;  // set while a high-contrast scheme is on
  UINT dpiApplied_ = 0;  // the DPI the controls were last sized for; 0: none yet
  UniqueFont font_;
  UniqueImageList toolbarImages_;
  UniqueImageList disabledToolbarImages_;
  UniqueImageList rowMarkImages_;
  UniqueFont boldFont_;  // the default account's number

  int dragRow_ = -1;
  int dropPosition_ = -1;      // where the line stands while dragging; -1: none
  POINT dragPoint_{};          // the pointer as last seen while dragging, in the window
  wchar_t highSurrogate_ = 0;  // the first half of a character typed in two messages
  // The row the list last reported selected (-1: none), from its change
  // notifications: asking the list to search walks every row above it.
  int selectedRow_ = -1;

  AccountEditor& editor_;            // the document's rows and every change to their order
  AccountEditor::DefaultMark mark_;  // as last drawn
  bool timerRunning_ = false;
  bool startMaximized_ = false;
  std::vector<int> columnWidths_;  // at 96 dpi, as the window starts with them
  bool fittingColumns_ = false;
  bool trackingColumn_ = false;  // the user drags a column's edge in the header  //
                                 // FitServerNameColumn runs: its own changes are not the user's
};

}  // namespace quenmarch::win32
