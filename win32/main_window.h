#pragma once

// The program's one window on the Win32 API: the tool bar, the account list (a
// report list view), the status bar and the menus. It maps its controls and
// messages onto the preferences model and Save; it decides nothing itself.

#include <windows.h>
// The other Win32 headers need windows.h before them.
#include <commctrl.h>

#include <string>
#include <vector>

#include "editor/account_editor.h"
#include "prefs/preference_index.h"
#include "profiles/profile_discovery.h"
#include "win32/handles.h"

namespace quenmarch {
class Clock;
}

namespace quenmarch::win32 {

class Dialogs;

class MainWindow {
 public:
  static constexpr const wchar_t* kClassName = L"QuenmarchMainWindow";
  static constexpr const wchar_t* kTitle = L"Thunderbird Quenmarch";

  // The dialogs and the clock are the caller's and outlive the window.
  MainWindow(HINSTANCE instance, Dialogs& dialogs, const Clock& clock);
  ~MainWindow();
  MainWindow(const MainWindow&) = delete;
  MainWindow& operator=(const MainWindow&) = delete;

  // Makes the window and its controls, not yet shown. False when it cannot.
  bool Create();
  HWND Handle() const { return window_; }

  // First show: asks for the file, checks it, remembers it, loads and lists it.
  // False when start-up ends here (dialog cancelled, name refused): the program
  // then ends without showing the window.
  bool FormShow();

  // Makes the file the window's preferences file, loads it and lists its
  // accounts; on a read error the box names file and reason, the list stays
  // empty and Save is not offered. True when the file was loaded.
  bool OpenPreferences(const std::string& fileName);

  // The window's keys (its accelerator table): true when the message was one of
  // them and has been handled. The message loop asks this first.
  bool TranslateKeys(MSG& message) const;

  const std::string& PrefsFileName() const { return prefsFileName_; }
  // The account numbers of the rows, in row order, as their original bytes.
  std::vector<std::string> RowAccountNumbers() const;

 private:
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
  void OnDpiChanged(UINT dpi, const RECT& suggested);
  void OnMouseMove(POINT clientPoint);
  void OnLeftButtonUp(POINT clientPoint);
  void OnCaptureChanged();

  // Controls and their looks.
  void CreateControls();
  void ApplyDpi();
  void FitServerNameColumn();
  static const wchar_t* ToolTipOf(int command);
  // The tool bar's pictures in their order; idOffset picks the faded twins.
  UniqueImageList LoadToolBarImages(int size, int idOffset) const;
  int Scaled(int pixels) const;

  // The list.
  void FillAccountList();
  void GetCellText(int row, int column, wchar_t* buffer, int capacity) const;
  int SelectedRow() const;
  void SelectRow(int row);
  // After an edit: draws again the rows between the two positions (all rows
  // for a reorder), selects the row at `selected` and updates the commands.
  void RowsChanged(const RowChange& change, int selected);
  LRESULT OnCustomDraw(NMLVCUSTOMDRAW& draw) const;
  int FindRowByServerName(const std::wstring& prefix, int start) const;

  // Commands.
  void MoveSelected(int id);
  void SortCommand();
  void SetAsDefaultCommand();
  // File > Open Profile: filled with the profiles each time it opens.
  void FillOpenProfileMenu(HMENU menu);
  void OpenProfileCommand(std::size_t index);
  // Makes the chosen name the window's file when it names an existing one
  // (remembered as the last file); else says so. True when it was opened.
  bool AcceptAndOpen(const std::string& chosen);
  // The status bar: the report of skipped order entries after a load.
  void ReportSkippedEntries();
  void SetStatus(const std::string& text);
  void UndoRedoCommand(bool undo);
  bool SaveCommand();
  // Loads the file again and moves the rows into the order the user had.
  void ReloadKeepingOrder();
  // File > Restore Backup...: choose, confirm, put back, load again.
  void RestoreBackupCommand();
  void OpenCommand();
  // Asks about an unsaved order; true when the caller may go on (saved or
  // discarded), false to stay.
  bool AllowDiscard();
  bool CommandEnabled(int id) const;
  void UpdateCommands();
  void UpdateTitle();
  bool IsModified() const;
  void ShowErrorBox(const std::string& message);

  // Drag and drop of a row inside the list.
  void BeginDrag(int row);
  int DropPosition(POINT clientPoint) const;
  void EndDrag();

  HINSTANCE instance_;
  Dialogs& dialogs_;
  const Clock& clock_;

  HWND window_ = nullptr;
  HWND toolbar_ = nullptr;
  HWND accounts_ = nullptr;
  HWND status_ = nullptr;
  HACCEL keys_ = nullptr;
  UINT dpi_ = USER_DEFAULT_SCREEN_DPI;
  UniqueFont font_;
  UniqueImageList toolbarImages_;
  UniqueImageList disabledToolbarImages_;
  UniqueImageList rowMarkImages_;
  UniqueFont boldFont_;  // the default account's number

  int dragRow_ = -1;
  // The row the list last reported selected (-1: none), from its change
  // notifications: asking the list to search walks every row above it.
  int selectedRow_ = -1;

  std::string prefsFileName_;
  bool loaded_ = false;
  // Loaded and holding accounts: only then is Save offered.
  bool savable_ = false;
  PreferenceIndex preferences_;
  AccountEditor editor_;                             // the rows and every change to their order
  AccountEditor::DefaultMark mark_;                  // as last drawn
  std::vector<ThunderbirdProfile> offeredProfiles_;  // as the Open Profile menu shows them
};

}  // namespace quenmarch::win32
