#pragma once

// The window's commands in one table that both windows read: the object name,
// the caption with its mnemonic, the tool tip, the keys and the rule that says
// when a command is offered. A new command is one row here and its handler.

#include <array>
#include <cstddef>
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
  kAbout,
};

// When a command would do something; Document::Enabled applies it.
enum class EnabledRule {
  kAlways,
  kHasFile,  // a file is open, read or not: a backup may put it right
  kSavable,  // a loaded file that holds accounts
  kCanUndo,
  kCanRedo,
  kCanMoveUp,  // a row is selected and can move up
  kCanMoveDown,
  kCanSort,
  kCanSetAsDefault,  // a row is selected that can become the default
};

struct CommandSpec {
  Command id;
  std::string_view name;      // the Qt object name
  std::string_view caption;   // "&" marks the mnemonic
  std::string_view iconName;  // the freedesktop icon name; empty when none
  std::string_view toolTip;   // empty when none
  // Portable key texts ("Ctrl+Shift+Z"); the first is the one a menu shows.
  std::array<std::string_view, 2> keys;
  EnabledRule enabled;
};

// Every command, in the order of the menus.
const std::array<CommandSpec, 13>& Commands();
const CommandSpec& CommandOf(Command id);

}  // namespace quenmarch
