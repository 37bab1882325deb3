/*
 * Runs a dialog that reorders either an account's identities or the outgoing servers. The
 * constructor copies the list from the preferences into rows that stay in load order, while the
 * editor holds the current order; the two are joined by key. Edits go straight to the editor,
 * after which the dialog calls Edited() to drop an outdated status. Save turns the editor's order
 * into a rewrite of the file, and MayClose runs that same Save when the user asks for it.
 */
#include "document/list_order_document.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "document/list_order_texts.h"
#include "document/prompts.h"
#include "document/status_file_name.h"
#include "document/window_texts.h"
#include "prefs/file_error.h"
#include "prefs/ordered_lists.h"
#include "prefs/preference_index.h"
#include "save/profile_guard.h"
#include "save/save_list_order.h"
#include "save/save_preferences.h"
#include "translation/translate.h"

namespace quenmarch {
namespace {

// Set as Default is absent because the first identity is the default: moving one to the top does
// it.
constexpr Command kIdentityCommands[] = {
    Command::kMoveUp, Command::kMoveDown, Command::kMoveToTop, Command::kMoveToBottom,
    Command::kUndo,   Command::kRedo,     Command::kSave,
};
constexpr Command kServerCommands[] = {
    Command::kMoveUp,       Command::kMoveDown, Command::kMoveToTop, Command::kMoveToBottom,
    Command::kSetAsDefault, Command::kUndo,     Command::kRedo,      Command::kSave,
};

// Each entry once: Thunderbird would list a repeat twice, and Save writes it once.
void AddRow(std::vector<OrderedListRow>& rows, OrderedListRow row) {
  // The first of two equal keys wins: A, B, A becomes A, B. RowAt relies on one row per key.
  const bool repeated = std::any_of(rows.begin(), rows.end(), [&row](const OrderedListRow& known) {
    return known.key == row.key;
  });
  if (!repeated) rows.push_back(std::move(row));
}

}  // namespace

ListOrderDocument::ListOrderDocument(Prompts& prompts, const Clock& clock, std::string caption,
                                     std::string fileName, const PreferenceIndex& preferences,
                                     OrderedList kind, const std::string& accountNumber,
                                     const std::string& accountName)
    : prompts_(prompts),
      clock_(clock),
      caption_(std::move(caption)),
      fileName_(std::move(fileName)),
      kind_(kind) {
  std::string storedDefault;
  if (kind_ == OrderedList::kIdentities) {
    const AccountIdentities list = AccountIdentityList(preferences, accountNumber);
    // Save builds its rewrite and its user.js key from the number the list reports, not from the
    // argument.
    accountNumber_ = list.accountNumber;
    title_ = IdentitiesTitleText(accountName);
    for (const IdentityItem& item : list.items) {
      AddRow(rows_, {item.key, item.fullName, item.address, item.hasLines});
    }
  } else {
    const quenmarch::OutgoingServers servers = LoadOutgoingServers(preferences.Bytes());
    title_ = std::string(Tr(kOutgoingServersTitle));
    storedDefault = servers.storedDefault;
    for (const OutgoingServer& server : servers.listed) {
      AddRow(rows_, {server.key, server.hostName, server.userName, server.hasLines});
    }
  }
  std::vector<ListEntry> entries;
  entries.reserve(rows_.size());
  for (const OrderedListRow& row : rows_) entries.push_back({row.key, row.first});
  // storedDefault stays empty for identities, whose default follows from position; for servers it
  // carries the preferences' own value.
  editor_.Load(std::move(entries),
               kind_ == OrderedList::kIdentities ? DefaultRule::kFirst : DefaultRule::kNamed,
               storedDefault);
}

ListOrderDocument::~ListOrderDocument() = default;

std::string_view ListOrderDocument::ColumnTitle(int column) const {
  if (kind_ == OrderedList::kIdentities) return Tr(column == 0 ? kFullNameColumn : kAddressColumn);
  return Tr(column == 0 ? kHostNameColumn : kUserNameColumn);
}

std::string_view ListOrderDocument::ListHint() const {
  return Tr(kind_ == OrderedList::kIdentities ? kIdentitiesHint : kOutgoingServersHint);
}

std::span<const Command> ListOrderDocument::DialogCommands() const {
  if (kind_ == OrderedList::kIdentities) return kIdentityCommands;
  return kServerCommands;
}

// Needs a position below RowCount(). The search finds its row as long as the editor keeps to the
// keys it was loaded with. With rows A, B and B moved up, position 0 gives key B, found at
// rows_[1].
const OrderedListRow& ListOrderDocument::RowAt(std::size_t position) const {
  const std::string& key = editor_.EntryAt(position).key;
  return *std::find_if(rows_.begin(), rows_.end(),
                       [&key](const OrderedListRow& row) { return row.key == key; });
}

std::string_view ListOrderDocument::CellText(std::size_t position, int column) const {
  const OrderedListRow& row = RowAt(position);
  return column == 0 ? row.first : row.second;
}

std::string ListOrderDocument::MarkToolTip(std::size_t position) const {
  std::string tip;
  if (IsDefault(position)) {
    tip = Tr(kind_ == OrderedList::kIdentities ? kDefaultIdentityTip : kDefaultServerTip);
  }
  // A default entry without lines gets both tips, one per line.
  if (!RowAt(position).hasLines) tip += (tip.empty() ? "" : "\n") + std::string(Tr(kNoLinesTip));
  return tip;
}

void ListOrderDocument::Edited() {
  if (ShowsModified()) status_ = {};
}

bool ListOrderDocument::Enabled(Command command, std::optional<std::size_t> selected) const {
  const bool hasRow = selected.has_value() && *selected < RowCount();
  // A selection past the end counts as none. The 0 is then a mere filler: the cases below test
  // hasRow before they use position.
  const std::size_t position = hasRow ? *selected : 0;
  // A command without a button here is off whatever its rule says, as kSetAsDefault is for
  // identities.
  if (std::find(DialogCommands().begin(), DialogCommands().end(), command) ==
      DialogCommands().end()) {
    return false;
  }
  // The command table's rule, applied to this list.
  switch (CommandOf(command).enabled) {
    case EnabledRule::kHasChanges:
      return ShowsModified();
    case EnabledRule::kCanUndo:
      return editor_.CanUndo();
    case EnabledRule::kCanRedo:
      return editor_.CanRedo();
    case EnabledRule::kCanMoveUp:
      return hasRow && position > 0;
    case EnabledRule::kCanMoveDown:
      return hasRow && position + 1 < RowCount();
    case EnabledRule::kCanSetAsDefault:
      return hasRow && editor_.CanSetAsDefault(position);
    default:
      return false;
  }
}

void ListOrderDocument::ShowError(const std::string& message) {
  prompts_.ShowError(caption_, ErrorBoxText(message));
}

// The editor is marked saved only once the file has been written or needs no change. A standard
// exception from any step is shown and gives false, so MayClose keeps the dialog open.
bool ListOrderDocument::Save() {
  try {
    const PrefsRewrite rewrite =
        kind_ == OrderedList::kIdentities
            ? IdentityOrderRewrite(fileName_, accountNumber_, editor_.OrderToSave())
            : OutgoingOrderRewrite(fileName_, editor_.OrderToSave(), editor_.DefaultToSave());
    // No new backup of a file that already says this; a held profile is said below.
    bool changes = true;
    try {
      changes = RewriteWouldChangeFile(fileName_, rewrite);
    } catch (const ProfileHeld&) {
      // Counting a held profile as a change leads on to the refusal below instead of ending with
      // nothing to save.
      changes = true;
    }
    if (!changes) {
      // The order counts as saved though nothing was written; saved_ is not called, as it reports
      // writes only.
      editor_.MarkSaved();
      status_ = {std::string(Tr(kNothingToSaveText)), {}, {}};
      return true;
    }
    // Thunderbird would write its own order back over the file as it runs.
    RefuseIfThunderbirdHoldsProfile(fileName_);
    // And it applies user.js at every start, undoing the saved order.
    const std::string identitiesKey = IdentitiesKeyOf(accountNumber_);
    // Servers are saved with both an order and a default, so a user.js line for either key
    // matters.
    const std::string warning = UserJsListSaveWarning(
        fileName_, kind_ == OrderedList::kIdentities
                       ? std::vector<std::string_view>{identitiesKey}
                       : std::vector<std::string_view>{kOutgoingListKey, kOutgoingDefaultKey});
    if (!warning.empty() && !prompts_.AskToContinue(caption_, UserJsQuestionText(warning))) {
      return false;
    }
    const std::string backup = SaveRewrittenPrefs(fileName_, rewrite, clock_);
    editor_.MarkSaved();
    status_ = {SavedStatusText(fileName_, backup),
               {},
               SavedStatusText(NameOfFile(fileName_), NameOfFile(backup))};
    // Comes last, so that the handler finds the editor marked saved and the new status in place.
    if (saved_) saved_(status_);
    return true;
  } catch (const std::exception& error) {
    ShowError(error.what());
    return false;
  }
}

bool ListOrderDocument::MayClose() {
  if (!ShowsModified()) return true;
  const std::string_view question =
      kind_ == OrderedList::kIdentities ? kUnsavedIdentitiesQuestion : kUnsavedServersQuestion;
  // Choosing Save is not enough to close: Cancel at the user.js question makes Save() false, and
  // the dialog stays.
  return GoesOnAfter(prompts_.AskUnsaved(caption_, std::string(Tr(question))),
                     [this] { return Save(); });
}

}  // namespace quenmarch
