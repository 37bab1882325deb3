#pragma once

// Edit > Identities... and Edit > Outgoing Servers... on the Win32 API: a modal
// dialog with the list, the command buttons, the keys of the main list and a
// status line. It decides nothing: the document's list holds the rows, which
// commands are offered, the texts and the Save; this maps the dialog's
// messages onto it and draws.

#include <windows.h>

#include <optional>

#include "document/list_order_document.h"
#include "win32/dialog_prompts.h"
#include "win32/handles.h"

namespace quenmarch::win32 {

class Dialogs;

class ListOrderDialog {
 public:
  // The dialogs are the caller's and outlive the dialog; `owner` is disabled
  // while it is open.
  ListOrderDialog(HINSTANCE instance, Dialogs& dialogs, HWND owner);
  ~ListOrderDialog();
  ListOrderDialog(const ListOrderDialog&) = delete;
  ListOrderDialog& operator=(const ListOrderDialog&) = delete;

  // The prompts the list asks through: its boxes stand over this dialog.
  Prompts& DialogPrompts() { return prompts_; }

  // Shows the list (the caller's; it outlives the dialog) and runs the dialog
  // until it is closed, the owner disabled meanwhile.
  void Run(ListOrderDocument& list);

  // Run's two halves, for a caller with a message loop of its own: makes and
  // shows the dialog; then, for every message, its keys and dialog keys.
  bool Create(ListOrderDocument& list);
  bool TranslateKeys(MSG& message);
  bool IsOpen() const { return open_; }
  HWND Handle() const { return dialog_; }

 private:
  static INT_PTR CALLBACK DialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
  INT_PTR HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);

  void OnInitDialog();
  void OnCommand(int id);
  LRESULT OnNotify(const NMHDR& header);
  LRESULT OnCustomDraw(NMLVCUSTOMDRAW& draw) const;
  void OnMouseMove(POINT clientPoint);
  void OnLeftButtonUp(POINT clientPoint);
  void EndDrag();
  int DropPosition(POINT clientPoint) const;
  void Close();

  void FillRows();
  std::optional<std::size_t> Selected() const;
  void SelectRow(int row);
  void Changed(int selected);
  void UpdateState();

  HINSTANCE instance_;
  HWND owner_;
  HWND dialog_ = nullptr;
  HWND list_ = nullptr;
  win32::DialogPrompts prompts_;
  ListOrderDocument* entries_ = nullptr;
  UniqueAccelerators keys_;
  UniqueFont boldFont_;
  UniqueImageList marks_;
  bool open_ = false;
  int dragRow_ = -1;
};

}  // namespace quenmarch::win32
