#include "win32/list_drag.h"

// The other Win32 headers need windows.h before them.
#include <commctrl.h>

#include <algorithm>

namespace quenmarch::win32 {

namespace {

// The column headers lie inside the list, over its top rows.
int HeaderHeight(HWND list) {
  RECT header{};
  GetWindowRect(ListView_GetHeader(list), &header);
  return static_cast<int>(header.bottom - header.top);
}

}  // namespace

int DropPositionIn(HWND list, POINT listPoint, std::size_t rowCount) {
  RECT inside{};
  GetClientRect(list, &inside);
  if (!PtInRect(&inside, listPoint) || rowCount == 0) return -1;
  // Over the column headers: before the first row in sight, where the list
  // scrolls on towards the top.
  if (listPoint.y < HeaderHeight(list)) return ListView_GetTopIndex(list);
  LVHITTESTINFO hit{};
  hit.pt = listPoint;
  const int row = ListView_HitTest(list, &hit);
  if (row < 0) return static_cast<int>(rowCount);  // below the last row: after it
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

void DrawDropLine(HWND list, HDC dc, int position, std::size_t rowCount, int thickness) {
  if (position < 0 || rowCount == 0) return;
  const int count = static_cast<int>(rowCount);
  RECT bounds{};
  ListView_GetItemRect(list, std::min(position, count - 1), &bounds, LVIR_BOUNDS);
  const int y = position < count ? bounds.top : bounds.bottom;
  RECT inside{};
  GetClientRect(list, &inside);
  RECT line{inside.left, y - thickness / 2, inside.right, y - thickness / 2 + thickness};
  FillRect(dc, &line, GetSysColorBrush(COLOR_HIGHLIGHT));
}

bool ScrollNearEdge(HWND list, POINT listPoint) {
  RECT inside{};
  GetClientRect(list, &inside);
  if (listPoint.x < inside.left || listPoint.x >= inside.right) return false;
  RECT row{};
  ListView_GetItemRect(list, ListView_GetTopIndex(list), &row, LVIR_BOUNDS);
  const int height = std::max(1, static_cast<int>(row.bottom - row.top));
  // One row a tick.
  int step = 0;
  if (listPoint.y < HeaderHeight(list) + height) step = -height;
  if (listPoint.y >= inside.bottom - height) step = height;
  if (step == 0) return false;
  ListView_Scroll(list, 0, step);
  return true;
}

}  // namespace quenmarch::win32
