#pragma once

// The account list for screen readers: the list's name, and each row's name
// with its marks in words (RowAccessibleText), which the list view alone would
// give as the bare account number. Through Microsoft Active Accessibility's
// dynamic annotation: the system asks for a row's name when a reader wants it.

#include <windows.h>

#include <functional>
#include <string>

struct IAccPropServices;

namespace quenmarch::win32 {

class ListAccessibility {
 public:
  // A row's name by its position; called while the list lives.
  using RowName = std::function<std::string(std::size_t position)>;

  // Names the list (its window text and annotation) and annotates its rows.
  // Without the annotation service (COM not started) only the window text.
  ListAccessibility(HWND list, const std::string& listName, RowName rowName);
  ~ListAccessibility();
  ListAccessibility(const ListAccessibility&) = delete;
  ListAccessibility& operator=(const ListAccessibility&) = delete;

  // The name a reader gets for the row with that MSAA child id (position + 1);
  // empty for the list itself.
  std::wstring NameOfChild(long child) const;

 private:
  class RowNameServer;

  HWND list_;
  RowName rowName_;
  IAccPropServices* services_ = nullptr;
  RowNameServer* server_ = nullptr;
};

}  // namespace quenmarch::win32
