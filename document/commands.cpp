#include "document/commands.h"

namespace quenmarch {

const std::array<CommandSpec, 15>& Commands() {
  static constexpr std::array<CommandSpec, 15> kCommands{{
      {Command::kOpen,
       "aOpen",
       "&Open\u2026",
       "document-open",
       "Open another preferences file (Ctrl+O)",
       {"Ctrl+O", {}},
       EnabledRule::kAlways},
      {Command::kSave,
       "aSave",
       "&Save",
       "document-save",
       "Save the account order (Ctrl+S, Alt+S)",
       {"Ctrl+S", {}},
       EnabledRule::kHasChanges},
      {Command::kRestoreBackup,
       "aRestoreBackup",
       "&Restore Backup\u2026",
       {},
       {},
       {},
       EnabledRule::kHasFile},
      {Command::kQuit,
       "aQuit",
       "&Quit",
       "application-exit",
       {},
       {"Ctrl+Q", {}},
       EnabledRule::kAlways},
      {Command::kUndo,
       "aUndo",
       "&Undo",
       "edit-undo",
       "Undo the last change (Ctrl+Z)",
       {"Ctrl+Z", {}},
       EnabledRule::kCanUndo},
      {Command::kRedo,
       "aRedo",
       "&Redo",
       "edit-redo",
       "Redo the change undone last (Ctrl+Shift+Z, Ctrl+Y)",
       {"Ctrl+Shift+Z", "Ctrl+Y"},
       EnabledRule::kCanRedo},
      {Command::kMoveUp,
       "aMoveUp",
       "Move U&p",
       "go-up",
       "Move the account one row up (Alt+Up, Ctrl+Up)",
       {"Alt+Up", "Ctrl+Up"},
       EnabledRule::kCanMoveUp},
      {Command::kMoveDown,
       "aMoveDown",
       "Move &Down",
       "go-down",
       "Move the account one row down (Alt+Down, Ctrl+Down)",
       {"Alt+Down", "Ctrl+Down"},
       EnabledRule::kCanMoveDown},
      {Command::kMoveToTop,
       "aMoveToTop",
       "Move to &Top",
       "go-top",
       "Move the account to the top (Alt+Home)",
       {"Alt+Home", {}},
       EnabledRule::kCanMoveUp},
      {Command::kMoveToBottom,
       "aMoveToBottom",
       "Move to &Bottom",
       "go-bottom",
       "Move the account to the bottom (Alt+End)",
       {"Alt+End", {}},
       EnabledRule::kCanMoveDown},
      {Command::kSortByServerName,
       "aSortByServerName",
       "S&ort by Server Name",
       "view-sort-ascending",
       "Sort the accounts by server name (one step to undo)",
       {},
       EnabledRule::kCanSort},
      {Command::kSetAsDefault,
       "aSetAsDefault",
       "Set as De&fault",
       "emblem-default",
       "Make the account Thunderbird's default account",
       {},
       EnabledRule::kCanSetAsDefault},
      {Command::kIdentities,
       "aIdentities",
       "&Identities\u2026",
       {},
       "Put the selected account's identities in order",
       {},
       EnabledRule::kCanArrangeIdentities},
      {Command::kOutgoingServers,
       "aOutgoingServers",
       "Outgoing Ser&vers\u2026",
       {},
       "Put the outgoing servers in order",
       {},
       EnabledRule::kCanArrangeOutgoing},
      {Command::kAbout,
       "aAbout",
       "&About Thunderbird Quenmarch",
       "help-about",
       {},
       {},
       EnabledRule::kAlways},
  }};
  return kCommands;
}

const CommandSpec& CommandOf(Command id) { return Commands()[static_cast<std::size_t>(id)]; }

namespace {

constexpr MenuEntry Item(Command command) { return {MenuEntry::Kind::kCommand, command}; }
constexpr MenuEntry kLine{MenuEntry::Kind::kSeparator};

constexpr MenuEntry kFileMenu[] = {
    Item(Command::kOpen),
    {MenuEntry::Kind::kProfiles},
    Item(Command::kSave),
    Item(Command::kRestoreBackup),
    kLine,
    Item(Command::kQuit),
};
constexpr MenuEntry kEditMenu[] = {
    Item(Command::kUndo),
    Item(Command::kRedo),
    kLine,
    Item(Command::kMoveUp),
    Item(Command::kMoveDown),
    Item(Command::kMoveToTop),
    Item(Command::kMoveToBottom),
    kLine,
    Item(Command::kSortByServerName),
    kLine,
    Item(Command::kSetAsDefault),
    kLine,
    Item(Command::kIdentities),
    Item(Command::kOutgoingServers),
};
constexpr MenuEntry kHelpMenu[] = {Item(Command::kAbout)};
constexpr MenuEntry kRowMenu[] = {
    Item(Command::kMoveUp),
    Item(Command::kMoveDown),
    Item(Command::kMoveToTop),
    Item(Command::kMoveToBottom),
    kLine,
    Item(Command::kSetAsDefault),
    Item(Command::kIdentities),
};
constexpr MenuSpec kMenuBar[] = {
    {"mnuFile", "&File", kFileMenu},
    {"mnuEdit", "&Edit", kEditMenu},
    {"mnuHelp", "&Help", kHelpMenu},
};

}  // namespace

std::span<const MenuSpec> MenuBar() { return kMenuBar; }
std::span<const MenuEntry> RowMenu() { return kRowMenu; }
std::string_view OpenProfileTitle() { return "Open &Profile"; }
std::string_view OpenProfileToolTip() { return "Open the prefs.js of a Thunderbird profile"; }

}  // namespace quenmarch
