/*
 * Builds the window's menus and accelerator table from the shared command and menu tables, and
 * maps between commands and Win32 ids. Menu items and accelerator entries take their id from the
 * same table, so a menu choice and a key press carry the same number, which CommandOfId turns back
 * into a command. MakeMenuBar builds its pop-ups through MakeMenu, and MakeKeys without arguments
 * passes the whole command list to the other form.
 */
#include "win32/menus.h"

#include <algorithm>
#include <array>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "translation/translate.h"
#include "win32/resource_ids.h"
#include "win32/wide_text.h"

namespace quenmarch::win32 {
namespace {

// Both lookups scan this one table, so each command and each id must stand here once. A command
// without a row gets id 0 from CommandIdOf. The size is written out and has to grow with a new
// row.
constexpr std::array<std::pair<Command, int>, 16> kIds{{
    {Command::kOpen, IDM_OPEN},
    {Command::kSave, IDM_SAVE},
    {Command::kRestoreBackup, IDM_RESTORE_BACKUP},
    {Command::kQuit, IDM_QUIT},
    {Command::kUndo, IDM_UNDO},
    {Command::kRedo, IDM_REDO},
    {Command::kMoveUp, IDM_MOVE_UP},
    {Command::kMoveDown, IDM_MOVE_DOWN},
    {Command::kMoveToTop, IDM_MOVE_TOP},
    {Command::kMoveToBottom, IDM_MOVE_BOTTOM},
    {Command::kSortByServerName, IDM_SORT},
    {Command::kSetAsDefault, IDM_SET_DEFAULT},
    {Command::kIdentities, IDM_IDENTITIES},
    {Command::kOutgoingServers, IDM_OUTGOING_SERVERS},
    {Command::kStatusDetails, IDM_STATUS_DETAILS},
    {Command::kAbout, IDM_ABOUT},
}};

// A portable key text ("Ctrl+Shift+Z", "Alt+Up") as an accelerator entry;
// nothing for a key this table does not know.
std::optional<ACCEL> KeyOf(std::string_view text, int id) {
  ACCEL key{};
  key.fVirt = FVIRTKEY;
  key.cmd = static_cast<WORD>(id);
  // Strips one modifier per turn: "Ctrl+Shift+Z" sets FCONTROL, then FSHIFT, and leaves "Z". A
  // plus at the very end is not taken as a separator, so the loop stops there; an unknown modifier
  // rejects the whole text.
  while (true) {
    const std::size_t plus = text.find('+');
    if (plus == std::string_view::npos || plus + 1 == text.size()) break;
    const std::string_view modifier = text.substr(0, plus);
    if (modifier == "Ctrl") {
      key.fVirt |= FCONTROL;
    } else if (modifier == "Shift") {
      key.fVirt |= FSHIFT;
    } else if (modifier == "Alt") {
      key.fVirt |= FALT;
    } else {
      return std::nullopt;
    }
    text.remove_prefix(plus + 1);
  }
  static constexpr std::array<std::pair<std::string_view, WORD>, 4> kNamed{
      {{"Up", VK_UP}, {"Down", VK_DOWN}, {"Home", VK_HOME}, {"End", VK_END}}};
  for (const auto& [name, code] : kNamed) {
    if (text == name) {
      key.key = code;
      return key;
    }
  }
  // The virtual-key codes of A to Z and 0 to 9 equal their ASCII codes, so "Z" becomes 0x5A.
  // Lower-case letters are refused because their codes mean other keys: 'a' is 0x61, VK_NUMPAD1.
  if (text.size() == 1 &&
      ((text[0] >= 'A' && text[0] <= 'Z') || (text[0] >= '0' && text[0] <= '9'))) {
    key.key = static_cast<WORD>(static_cast<unsigned char>(text[0]));
    return key;
  }
  return std::nullopt;
}

// "&Open…\tCtrl+O": the caption and the first key, which the menu shows.
std::wstring MenuText(const CommandSpec& command) {
  std::string text(Tr(command.caption));
  // The tab sets the key apart in its own column. This is display only; the key works through the
  // accelerator table.
  if (!command.keys[0].empty()) text += "\t" + std::string(command.keys[0]);
  return Widen(text);
}

}  // namespace

int CommandIdOf(Command command) {
  for (const auto& [known, id] : kIds) {
    if (known == command) return id;
  }
  return 0;
}

std::optional<Command> CommandOfId(int id) {
  for (const auto& [command, known] : kIds) {
    if (known == id) return command;
  }
  return std::nullopt;
}

UniqueMenu MakeMenu(std::span<const MenuEntry> entries, HMENU* profiles) {
  UniqueMenu menu(CreatePopupMenu());
  for (const MenuEntry& entry : entries) {
    switch (entry.kind) {
      case MenuEntry::Kind::kCommand: {
        const CommandSpec& command = CommandOf(entry.command);
        AppendMenuW(menu.get(), MF_STRING, static_cast<UINT_PTR>(CommandIdOf(command.id)),
                    MenuText(command).c_str());
        break;
      }
      case MenuEntry::Kind::kSeparator:
        AppendMenuW(menu.get(), MF_SEPARATOR, 0, nullptr);
        break;
      case MenuEntry::Kind::kProfiles: {
        // Filled with the Thunderbird profiles each time it opens; the menu owns it.
        HMENU popup = CreatePopupMenu();
        AppendMenuW(menu.get(), MF_POPUP, reinterpret_cast<UINT_PTR>(popup),
                    Widen(OpenProfileTitle()).c_str());
        // This copy does not own the pop-up and is valid only as long as the menu that holds it.
        // Without such an entry, *profiles stays as the caller left it.
        if (profiles != nullptr) *profiles = popup;
        break;
      }
    }
  }
  return menu;
}

UniqueMenu MakeMenuBar(HMENU* profiles) {
  UniqueMenu bar(CreateMenu());
  for (const MenuSpec& spec : MenuBar()) {
    UniqueMenu popup = MakeMenu(spec.entries, profiles);
    // The bar owns the pop-up from here on.
    AppendMenuW(bar.get(), MF_POPUP, reinterpret_cast<UINT_PTR>(popup.release()),
                Widen(Tr(spec.title)).c_str());
  }
  return bar;
}

UniqueAccelerators MakeKeys() {
  std::vector<Command> all;
  for (const CommandSpec& command : Commands()) all.push_back(command.id);
  return MakeKeys(all);
}

UniqueAccelerators MakeKeys(std::span<const Command> commands) {
  std::vector<ACCEL> keys;
  std::vector<int> ids;
  for (const Command command : commands) {
    ids.push_back(CommandIdOf(command));
    for (const std::string_view text : CommandOf(command).keys) {
      // An empty or unknown key text yields nothing and is passed over.
      if (const std::optional<ACCEL> key = KeyOf(text, CommandIdOf(command))) {
        keys.push_back(*key);
      }
    }
  }
  for (const auto& [text, id] : std::array<std::pair<std::string_view, int>, 5>{{
           {"Alt+S", IDM_SAVE},
           {"Ctrl+Shift+Up", IDM_MOVE_UP},
           {"Ctrl+Shift+Down", IDM_MOVE_DOWN},
           {"Ctrl+Alt+Up", IDM_MOVE_UP},
           {"Ctrl+Alt+Down", IDM_MOVE_DOWN},
       }}) {
    // A variant joins only when its command was asked for: a list with just kMoveUp gets
    // Ctrl+Shift+Up and Ctrl+Alt+Up, but not Alt+S.
    if (std::find(ids.begin(), ids.end(), id) == ids.end()) continue;
    if (const std::optional<ACCEL> key = KeyOf(text, id)) keys.push_back(*key);
  }
  // The system copies the entries, so the vector may go. With no entries the call fails and the
  // result is empty.
  return UniqueAccelerators(CreateAcceleratorTableW(keys.data(), static_cast<int>(keys.size())));
}

}  // namespace quenmarch::win32
