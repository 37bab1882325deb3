#pragma once

// One of the other orders of the open file as a dialog edits it: an account's
// identities (Edit > Identities...) or the outgoing servers (Edit > Outgoing
// Servers...). It holds the rows, their marks, which commands are offered, the
// texts, and the Save with the account Save's refusals, questions, backup and
// status line. Knows no toolkit: it asks through Prompts; the dialogs map their
// controls onto these calls and draw what they hold.

#include <cstddef>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "document/commands.h"
#include "document/status_line.h"
#include "editor/ordered_list_editor.h"

namespace quenmarch {

class Clock;
class PreferenceIndex;
class Prompts;

enum class OrderedList { kIdentities, kOutgoingServers };

// An entry as the dialog shows it: two cells (full name and address, or host
// name and user name), UTF-8 for display only; the key keeps the file's bytes.
struct OrderedListRow {
  std::string key;
  std::string first;
  std::string second;
  bool hasLines = true;  // false: the file has no lines for it
};

class ListOrderDocument {
 public:
  // Called after a Save wrote the file, with the status line it shows.
  using SavedHandler = std::function<void(const StatusLine& status)>;

  // The identities of an account (kIdentities; `accountName` is what the title
  // calls it) or the outgoing servers, as `preferences`, read from `fileName`,
  // holds them. The prompts and the clock are the caller's and outlive it.
  ListOrderDocument(Prompts& prompts, const Clock& clock, std::string caption, std::string fileName,
                    const PreferenceIndex& preferences, OrderedList kind,
                    const std::string& accountNumber = {}, const std::string& accountName = {});
  ~ListOrderDocument();
  ListOrderDocument(const ListOrderDocument&) = delete;
  ListOrderDocument& operator=(const ListOrderDocument&) = delete;

  void OnSaved(SavedHandler handler) { saved_ = std::move(handler); }

  OrderedList Kind() const { return kind_; }
  // The dialog's title, its columns' titles and its list's tool tip.
  const std::string& Title() const { return title_; }
  std::string_view ColumnTitle(int column) const;
  static constexpr int kColumnCount = 2;
  std::string_view ListHint() const;
  // The commands the dialog offers, as buttons, in their order.
  std::span<const Command> DialogCommands() const;

  std::size_t RowCount() const { return editor_.RowCount(); }
  const OrderedListRow& RowAt(std::size_t position) const;
  std::string_view CellText(std::size_t position, int column) const;
  // The entry Thunderbird takes as the default (the first identity, the default
  // server), drawn in bold with the default's icon.
  bool IsDefault(std::size_t position) const { return editor_.DefaultPosition() == position; }
  // What the mark column's tool tip says of the row; empty when nothing.
  std::string MarkToolTip(std::size_t position) const;

  OrderedListEditor& Editor() { return editor_; }
  const OrderedListEditor& Editor() const { return editor_; }
  // After every edit through Editor(): the saved status no longer holds.
  void Edited();

  bool Enabled(Command command, std::optional<std::size_t> selected) const;
  bool ShowsModified() const { return editor_.IsModified(); }
  const StatusLine& Status() const { return status_; }

  // Save: every refusal and question; true when the file holds the order
  // afterwards (written, or nothing to write).
  bool Save();
  // Before the dialog closes: with an unsaved order, asks whether to save it.
  // False when the user cancels or the save failed.
  bool MayClose();

 private:
  void ShowError(const std::string& message);

  Prompts& prompts_;
  const Clock& clock_;
  std::string caption_;
  std::string fileName_;
  OrderedList kind_;
  std::string accountNumber_;  // kIdentities
  std::string title_;
  std::vector<OrderedListRow> rows_;  // in the order loaded, one per key
  OrderedListEditor editor_;
  StatusLine status_;
  SavedHandler saved_;
};

}  // namespace quenmarch
