#include "win32/list_drag.h"

// The other Win32 headers need windows.h before them.
#include <commctrl.h>

namespace quenmarch::win32 {

int DropPositionIn(HWND list, POINT listPoint, std::size_t rowCount) {
  RECT inside{};
  GetClientRect(list, &inside);
  if (!PtInRect(&inside, listPoint)) return -1;
  LVHITTESTINFO hit{};
  hit.pt = listPoint;
  const int row = ListView_HitTest(list, &hit);
  if (row < 0) {
    // Below the last row, inside the list: after it.
    return rowCount == 0 ? -1 : static_cast<int>(rowCount);
  }
  RECT bounds{};
  ListView_GetItemRect(list, row, &bounds, LVIR_BOUNDS);
  return listPoint.y < (bounds.top + bounds.bottom) / 2 ? row : row + 1;
}

void ShowDropMark(HWND list, int position, std::size_t rowCount) {
  LVINSERTMARK mark{};
  mark.cbSize = sizeof(mark);
  if (position < 0) {
    mark.iItem = -1;
  } else if (position < static_cast<int>(rowCount)) {
    mark.iItem = position;
  } else {
    mark.iItem = position - 1;
    mark.dwFlags = LVIM_AFTER;
  }
  ListView_SetInsertMark(list, &mark);
}

}  // namespace quenmarch::win32
