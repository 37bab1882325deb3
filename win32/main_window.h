#pragma once

// The program's one window on the Win32 API: the tool bar, the account list (a
// report list view), the status bar and the menus. It decides nothing: the
// document holds the file and runs every flow, the editing unit every change of
// the order; this maps its controls and messages onto them and draws.

#include <windows.h>
// The other Win32 headers need windows.h before them.
#include <commctrl.h>

#include <cstddef>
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

class MainWindow : private DocumentView {
 public:
  static constexpr const wchar_t* kClassName = L"QuenmarchMainWindow";
  static constexpr const wchar_t* kTitle = L"Thunderbird Quenmarch";

  // The dialogs and the clock are the caller's and outlive the window.
  MainWindow(HINSTANCE instance, Dialogs& dialogs, const Clock& clock);
  ~MainWindow() override;
  MainWindow(const MainWindow&) = delete;
  MainWindow& operator=(const MainWindow&) = delete;

  // Makes the window and its controls, not yet shown. False when it cannot.
  bool Create();
  HWND Handle() const { return window_; }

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

  // The timer that drives Document::WaitTick while the document waits.
  static constexpr UINT_PTR kWaitTimer = 1;

 private:
  // DocumentView.
  void RowsReplaced() override;
  void StateChanged() override;

  static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);

  // One function per message.
  bool OnCreate();
  void OnSize();
  void OnCommand(int id);
  LRESULT OnNotify(const NMHDR& header);
  void OnContextMenu(HWND target, POINT screenPoint);
  void OnInitMenuPopup(HMENU menu);
  void OnClose();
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
  void FitServerNameColumn();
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

  // Drag and drop of a row inside the list.
  void BeginDrag(int row);
  int DropPosition(POINT clientPoint) const;
  void EndDrag();

  HINSTANCE instance_;
  Dialogs& dialogs_;
  HWND window_ = nullptr;
  DialogPrompts prompts_;
  Document document_;

  HWND toolbar_ = nullptr;
  HWND accounts_ = nullptr;
  HWND status_ = nullptr;
  UniqueAccelerators keys_;
  HMENU profilesMenu_ = nullptr;  // File > Open Profile, owned by the menu bar
  UINT dpi_ = USER_DEFAULT_SCREEN_DPI;
  UniqueFont font_;
  UniqueImageList toolbarImages_;
  UniqueImageList disabledToolbarImages_;
  UniqueImageList rowMarkImages_;
  UniqueFont boldFont_;  // the default account's number

  int dragRow_ = -1;
  wchar_t highSurrogate_ = 0;  // the first half of a character typed in two messages
  // The row the list last reported selected (-1: none), from its change
  // notifications: asking the list to search walks every row above it.
  int selectedRow_ = -1;

  AccountEditor& editor_;            // the document's rows and every change to their order
  AccountEditor::DefaultMark mark_;  // as last drawn
  bool timerRunning_ = false;
};

}  // namespace quenmarch::win32
