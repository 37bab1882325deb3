#pragma once

// Any ordered list of the profile as the user edits it (an account's
// identities, the outgoing servers): the entries, every change to their order,
// undo and redo, the modified flag and the default entry. Knows no toolkit.
// Positions count from 0; a call that would change nothing returns false and
// records no step. The account list keeps its own editor (AccountEditor), whose
// order and history could later be this class's.

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "editor/edit_state.h"

namespace quenmarch {

struct ListEntry {
  std::string key;       // the original bytes, which Save writes, e.g. "id3"
  std::string sortText;  // what Sort and FindPrefix compare, e.g. the name shown
};

// How the list's default is kept: as its first entry (an account's default
// identity), or named by a pref of its own (the default outgoing server).
enum class DefaultRule { kFirst, kNamed };

class OrderedListEditor {
 public:
  OrderedListEditor();
  ~OrderedListEditor();
  OrderedListEditor(const OrderedListEditor&) = delete;
  OrderedListEditor& operator=(const OrderedListEditor&) = delete;

  // Replaces the entries with a newly loaded list, in its order; forgets the
  // history; the result counts as saved. `namedDefault` is the key the file
  // names as the default (kNamed), empty when none.
  void Load(std::vector<ListEntry> entries, DefaultRule rule, const std::string& namedDefault = {});

  std::size_t RowCount() const { return state_.order.size(); }
  const ListEntry& EntryAt(std::size_t position) const { return entries_[state_.order[position]]; }

  bool MoveUp(std::size_t position);
  bool MoveDown(std::size_t position);
  bool MoveToTop(std::size_t position);
  bool MoveToBottom(std::size_t position);
  // Takes the entry at `from` out and puts it back so that it stands at `to`.
  bool Move(std::size_t from, std::size_t to);

  // By sort text, ignoring ASCII letter case; equal texts keep their order.
  bool CanSort() const;
  bool Sort();

  // The entries whose keys are given first, in that order, the others after
  // them as they stand: one step. Keys that name no entry, or one already
  // placed, are passed over.
  bool PlaceFirst(const std::vector<std::string>& keys);

  bool CanUndo() const { return done_ > 0; }
  bool CanRedo() const { return done_ < history_.size(); }
  RowChange NextUndoChange() const;
  RowChange NextRedoChange() const;
  bool Undo();
  bool Redo();

  bool IsModified() const { return state_ != saved_; }
  void MarkSaved() { saved_ = state_; }

  // The first position from `start` on (wrapping round) whose sort text begins
  // with `prefix`, ignoring ASCII letter case; RowCount() when none.
  std::size_t FindPrefix(const std::string& prefix, std::size_t start) const;

  // The entry Thunderbird takes as the default when the list is saved: the
  // first (kFirst); the named one, or when the file names none, the one that
  // stood first at load (kNamed: Save keeps it, see DefaultToSave). None when
  // the named key is no entry: Thunderbird then has no default.
  std::optional<std::size_t> DefaultPosition() const;
  // kNamed only: true when the entry is not already the default.
  bool CanSetAsDefault(std::size_t position) const;
  bool SetAsDefault(std::size_t position);

  // The keys in their order: what Save writes.
  std::vector<std::string> OrderToSave() const;
  // kNamed: the default key for Save to write, when it differs from the file's:
  // one the user chose, or, when the file names none, the entry Thunderbird used
  // until now, so that a new order does not change the default unasked.
  std::optional<std::string> DefaultToSave() const;

 private:
  void Do(std::unique_ptr<EditStep> step);
  bool IsPosition(std::size_t position) const { return position < RowCount(); }
  bool Reorder(std::vector<RowId> order);

  std::vector<ListEntry> entries_;  // as loaded; indexed by RowId
  DefaultRule rule_ = DefaultRule::kFirst;
  bool namesDefault_ = false;  // the file names a default key
  EditState state_;
  EditState saved_;
  std::vector<std::unique_ptr<EditStep>> history_;
  std::size_t done_ = 0;
};

}  // namespace quenmarch
