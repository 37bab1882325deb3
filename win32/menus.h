#pragma once

// The window's menus and keys, made from the document's tables of commands and
// menus: a command added there appears here with its caption, keys and id.

#include <windows.h>

#include <optional>
#include <span>

#include "document/commands.h"
#include "win32/handles.h"

namespace quenmarch::win32 {

// The menu and key id of a command, and the command of an id.
int CommandIdOf(Command command);
std::optional<Command> CommandOfId(int id);

// A menu with the entries; `profiles` receives File > Open Profile's pop-up
// when the entries hold it.
UniqueMenu MakeMenu(std::span<const MenuEntry> entries, HMENU* profiles = nullptr);
// The menu bar: each of MenuBar() as a pop-up.
UniqueMenu MakeMenuBar(HMENU* profiles);
// The key table: every command's keys, and the variants the Win32 window takes
// too (Alt+S for Save, whose button has no access key here; Shift or Alt with
// Ctrl+Up/Down is Ctrl alone).
UniqueAccelerators MakeKeys();
// The same for the commands given only (a dialog's).
UniqueAccelerators MakeKeys(std::span<const Command> commands);

}  // namespace quenmarch::win32
