#pragma once

// A monochrome picture in another colour: every pixel takes the colour and
// keeps its own opacity. For a high-contrast scheme, where the pictures' dark
// grey would vanish on a black background.

#include <windows.h>

#include "win32/handles.h"

namespace quenmarch::win32 {

// A new icon of the same size; none when the icon's pixels cannot be read.
UniqueIcon RecolouredIcon(HICON icon, COLORREF colour);

// True while the system's high-contrast scheme is on.
bool HighContrastOn();

}  // namespace quenmarch::win32
