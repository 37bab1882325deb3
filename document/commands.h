#pragma once

// The window's commands in one table that both windows read: the object name,
// the caption with its mnemonic, the tool tip, the keys and the rule that says
// when a command is offered. A new command is one row here and its handler.

#include <array>
#include <cstddef>
#include <span>
#include <string_view>

namespace quenmarch {

enum class Command {
  kOpen,
  kSave,
  kRestoreBackup,
  kQuit,
  kUndo,
  kRedo,
  kMoveUp,
  kMoveDown,
  kMoveToTop,
  kMoveToBottom,
  kSortByServerName,
  kSetAsDefault,
  kIdentities,
  kOutgoingServers,
  kStatusDetails,
  kAbout,
};

// When a command would do something; Document::Enabled applies it.
enum class EnabledRule {
  kAlways,
  kHasFile,  // a file is open, read or not: a backup may put it right
  // A loaded file that holds accounts, arranged other than the file holds them.
  kHasChanges,
  kCanUndo,
  kCanRedo,
  kCanMoveUp,  // a row is selected and can move up
  kCanMoveDown,
  kCanSort,
  kCanSetAsDefault,   // a row is selected that can become the default
  kHasStatusDetails,  // the status line has more to say than it shows
  // A savable file whose selected account has two identities or more.
  kCanArrangeIdentities,
  kCanArrangeOutgoing,  // a savable file that lists two outgoing servers or more
};

struct CommandSpec {
  Command id;
  std::string_view name;      // the Qt object name
  std::string_view caption;   // "&" marks the mnemonic; a source text for Tr()
  std::string_view iconName;  // the freedesktop icon name; empty when none
  std::string_view toolTip;   // empty when none; a source text for Tr()
  // Portable key texts ("Ctrl+Shift+Z"); the first is the one a menu shows.
  std::array<std::string_view, 2> keys;
  EnabledRule enabled;
};

// Every command, in the order of the menus.
const std::array<CommandSpec, 16>& Commands();
const CommandSpec& CommandOf(Command id);

// An entry of a menu: a command, a line between groups, or File > Open
// Profile, which the window fills with the profiles each time it opens.
struct MenuEntry {
  enum class Kind { kCommand, kSeparator, kProfiles };
  Kind kind = Kind::kSeparator;
  Command command = Command::kOpen;  // for kCommand
};

struct MenuSpec {
  std::string_view name;   // the Qt object name
  std::string_view title;  // "&" marks the mnemonic; a source text for Tr()
  std::span<const MenuEntry> entries;
};

// The menu bar's menus, left to right, and the context menu of a row.
std::span<const MenuSpec> MenuBar();
std::span<const MenuEntry> RowMenu();
// File > Open Profile: its title and tool tip, translated.
inline constexpr std::string_view kOpenProfileMenuName = "mnuOpenProfile";
std::string_view OpenProfileTitle();
std::string_view OpenProfileToolTip();

}  // namespace quenmarch
