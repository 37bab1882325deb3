/*
 * Holds the commands and the menus as constant tables. A menu entry names its command by id only,
 * and CommandOf finds the title, icon, tip, shortcuts and enabling rule in the one row for that
 * id. A change to a row therefore reaches every menu that lists the command.
 */
#include "document/commands.h"

#include "translation/translate.h"

namespace quenmarch {

const std::array<CommandSpec, 16>& Commands() {
  // Rows must stand in the order of the Command values, because CommandOf uses the value as the
  // index; a row out of place would give one command the title and shortcuts of another. A
  // shortcut stands both in its own field and in the tip's text, so change the two together.
  // Commands that share a rule, such as Move Up and Move to Top, are enabled and disabled
  // together.
  static constexpr std::array<CommandSpec, 16> kCommands{{
      {Command::kOpen,
       "aOpen",
       TrNoop("&Open\u2026"),
       "document-open",
       TrNoop("Open another preferences file (Ctrl+O)"),
       {"Ctrl+O", {}},
       EnabledRule::kAlways},
      {Command::kSave,
       "aSave",
       TrNoop("&Save"),
       "document-save",
       TrNoop("Save the account order (Ctrl+S, Alt+S)"),
       {"Ctrl+S", {}},
       EnabledRule::kHasChanges},
      {Command::kRestoreBackup,
       "aRestoreBackup",
       TrNoop("&Restore Backup\u2026"),
       {},
       {},
       {},
       EnabledRule::kHasFile},
      {Command::kQuit,
       "aQuit",
       TrNoop("&Quit"),
       "application-exit",
       {},
       {"Ctrl+Q", {}},
       EnabledRule::kAlways},
      {Command::kUndo,
       "aUndo",
       TrNoop("&Undo"),
       "edit-undo",
       TrNoop("Undo the last change (Ctrl+Z)"),
       {"Ctrl+Z", {}},
       EnabledRule::kCanUndo},
      {Command::kRedo,
       "aRedo",
       TrNoop("&Redo"),
       "edit-redo",
       TrNoop("Redo the change undone last (Ctrl+Shift+Z, Ctrl+Y)"),
       {"Ctrl+Shift+Z", "Ctrl+Y"},
       EnabledRule::kCanRedo},
      {Command::kMoveUp,
       "aMoveUp",
       TrNoop("Move U&p"),
       "go-up",
       TrNoop("Move the account one row up (Alt+Up, Ctrl+Up)"),
       {"Alt+Up", "Ctrl+Up"},
       EnabledRule::kCanMoveUp},
      {Command::kMoveDown,
       "aMoveDown",
       TrNoop("Move &Down"),
       "go-down",
       TrNoop("Move the account one row down (Alt+Down, Ctrl+Down)"),
       {"Alt+Down", "Ctrl+Down"},
       EnabledRule::kCanMoveDown},
      {Command::kMoveToTop,
       "aMoveToTop",
       TrNoop("Move to &Top"),
       "go-top",
       TrNoop("Move the account to the top (Alt+Home)"),
       {"Alt+Home", {}},
       EnabledRule::kCanMoveUp},
      {Command::kMoveToBottom,
       "aMoveToBottom",
       TrNoop("Move to &Bottom"),
       "go-bottom",
       TrNoop("Move the account to the bottom (Alt+End)"),
       {"Alt+End", {}},
       EnabledRule::kCanMoveDown},
      {Command::kSortByServerName,
       "aSortByServerName",
       TrNoop("S&ort by Server Name"),
       "view-sort-ascending",
       TrNoop("Sort the accounts by server name (one step to undo)"),
       {},
       EnabledRule::kCanSort},
      {Command::kSetAsDefault,
       "aSetAsDefault",
       TrNoop("Set as De&fault"),
       "emblem-default",
       TrNoop("Make the account Thunderbird's default account"),
       {},
       EnabledRule::kCanSetAsDefault},
      {Command::kIdentities,
       "aIdentities",
       TrNoop("&Identities\u2026"),
       {},
       TrNoop("Put the selected account's identities in order"),
       {},
       EnabledRule::kCanArrangeIdentities},
      {Command::kOutgoingServers,
       "aOutgoingServers",
       TrNoop("Outgoing Ser&vers\u2026"),
       {},
       TrNoop("Put the outgoing servers in order"),
       {},
       EnabledRule::kCanArrangeOutgoing},
      {Command::kStatusDetails,
       "aStatusDetails",
       TrNoop("Status &Details\u2026"),
       "dialog-information",
       TrNoop("Show the whole report of the status line"),
       {},
       EnabledRule::kHasStatusDetails},
      {Command::kAbout,
       "aAbout",
       TrNoop("&About Thunderbird Quenmarch"),
       "help-about",
       {},
       {},
       EnabledRule::kAlways},
  }};
  return kCommands;
}

// The index is not checked, so the id must be one that has a row in the table.
const CommandSpec& CommandOf(Command id) { return Commands()[static_cast<std::size_t>(id)]; }

namespace {

constexpr MenuEntry Item(Command command) { return {MenuEntry::Kind::kCommand, command}; }
// Names no command, so whoever walks a menu must look at the kind before using the command.
constexpr MenuEntry kLine{MenuEntry::Kind::kSeparator};

// The letter after & is the item's access key. No two items of a menu share one, so a new title
// needs a letter still free there: this menu uses O, P, S, R and Q, with P coming from
// OpenProfileTitle().
constexpr MenuEntry kFileMenu[] = {
    Item(Command::kOpen),
    {MenuEntry::Kind::kProfiles},
    Item(Command::kSave),
    Item(Command::kRestoreBackup),
    kLine,
    Item(Command::kQuit),
};
// Sort takes its "o" and Set as Default its "f" because S and D would be less free: D already
// belongs to Move Down.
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
constexpr MenuEntry kHelpMenu[] = {Item(Command::kStatusDetails), kLine, Item(Command::kAbout)};
// Repeats part of the Edit menu by id, so both show the same titles; access keys need to be unique
// only within each menu.
constexpr MenuEntry kRowMenu[] = {
    Item(Command::kMoveUp),
    Item(Command::kMoveDown),
    Item(Command::kMoveToTop),
    Item(Command::kMoveToBottom),
    kLine,
    Item(Command::kSetAsDefault),
    Item(Command::kIdentities),
};
// Refers to the arrays above, which last as long as the program, so the spans handed out below
// stay valid.
constexpr MenuSpec kMenuBar[] = {
    {"mnuFile", TrNoop("&File"), kFileMenu},
    {"mnuEdit", TrNoop("&Edit"), kEditMenu},
    {"mnuHelp", TrNoop("&Help"), kHelpMenu},
};

}  // namespace

std::span<const MenuSpec> MenuBar() { return kMenuBar; }
std::span<const MenuEntry> RowMenu() { return kRowMenu; }
// Translated at the call, unlike the table titles, which TrNoop leaves as source texts for Tr().
std::string_view OpenProfileTitle() { return Tr("Open &Profile"); }
std::string_view OpenProfileToolTip() { return Tr("Open the prefs.js of a Thunderbird profile"); }

}  // namespace quenmarch
