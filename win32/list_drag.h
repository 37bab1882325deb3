#pragma once

// Dragging a row inside a report list view, for every list whose rows the user
// reorders: where the row would go, and the line that shows it.

#include <windows.h>

#include <cstddef>

namespace quenmarch::win32 {

// The row before which a row dropped at `listPoint` (in the list's client
// coordinates) is put: `rowCount` for after the last, -1 outside the rows.
int DropPositionIn(HWND list, POINT listPoint, std::size_t rowCount);

// The list's insert mark at that position; none for -1.
void ShowDropMark(HWND list, int position, std::size_t rowCount);

// A line `thickness` pixels high across the list where a row dropped before
// `position` would go, in the selection's colour, which every scheme keeps
// apart from the window's. Nothing for -1.
void DrawDropLine(HWND list, HDC dc, int position, std::size_t rowCount, int thickness);

// Scrolls the list one row when `listPoint` is within a row's height of its
// top or bottom edge, or beyond it. False when it did not scroll.
bool ScrollNearEdge(HWND list, POINT listPoint);

// Where the dragged row stands after a drop before `position`: moving down,
// it leaves a gap above it.
inline int DroppedRow(int from, int position) { return position > from ? position - 1 : position; }

}  // namespace quenmarch::win32
