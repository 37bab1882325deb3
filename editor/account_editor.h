#pragma once

// The account list as the user edits it: the rows, every change to their order,
// undo and redo, and whether the result differs from what was last loaded or
// saved. Knows no toolkit; the Qt and the Win32 window both map their controls
// onto these calls. Positions count from 0; a call that would change nothing
// returns false and records no step.

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "editor/account_row.h"
#include "editor/edit_state.h"
#include "editor/order_facts.h"
#include "prefs/account_findings.h"

namespace quenmarch {

class AccountEditor {
 public:
  AccountEditor();
  ~AccountEditor();
  AccountEditor(const AccountEditor&) = delete;
  AccountEditor& operator=(const AccountEditor&) = delete;

  // Replaces the rows with a newly loaded list, in its order; forgets the
  // history; the result counts as saved. `storedDefault` is the file's
  // mail.accountmanager.defaultaccount value ("account<N>"), empty when none.
  void Load(std::vector<AccountRow> rows, std::string storedDefault = {});

  std::size_t RowCount() const { return state_.order.size(); }
  // The row shown at a position (< RowCount()).
  const AccountRow& RowAt(std::size_t position) const { return rows_[state_.order[position]]; }
  RowId RowIdAt(std::size_t position) const { return state_.order[position]; }
  // Where a row stands now.
  std::size_t PositionOf(RowId row) const { return facts_.PositionOf(row); }

  // The moves. Each is one undoable step.
  bool CanMoveUp(std::size_t position) const;
  bool CanMoveDown(std::size_t position) const;
  bool MoveUp(std::size_t position);
  bool MoveDown(std::size_t position);
  bool MoveToTop(std::size_t position);
  bool MoveToBottom(std::size_t position);
  // Takes the row at `from` out and puts it back so that it stands at `to` (what
  // a drop does). Both must be < RowCount().
  bool Move(std::size_t from, std::size_t to);

  // Orders the rows by server name, ignoring ASCII letter case; rows with equal
  // names keep their order. One step.
  bool CanSortByServerName() const;
  bool SortByServerName();

  // After the file was loaded again: puts the rows into the order the user had
  // arranged before (see ArrangedOrderAfterReload), as one step, so that the
  // arranged order stays an unsaved change that one Undo takes back. False when
  // the rows already stand so.
  bool KeepArrangedOrder(const std::vector<std::string>& arranged);

  bool CanUndo() const { return done_ > 0; }
  bool CanRedo() const { return done_ < history_.size(); }
  // What Undo or Redo would do to the rows, for a view to prepare; kNone when
  // there is nothing to undo or redo.
  RowChange NextUndoChange() const;
  RowChange NextRedoChange() const;
  bool Undo();
  bool Redo();

  // True while the state differs from the one last loaded or saved. Undoing
  // back to a saved state makes it unmodified again; going past it, modified.
  bool IsModified() const {
    return facts_.DiffersFromSaved() || state_.defaultRow != saved_.defaultRow;
  }
  // After a successful Save: the current state is the saved one, and the saved
  // order names every row. The history stays, so the user can step back and
  // save again. A pinned default stays pinned until a Save writes it.
  void MarkSaved();

  // Why Thunderbird skips the row where it stands now, even once the order
  // names it: it has no server, its server has no type, or a row above it
  // uses the same server (then `sharer` is that row's position).
  struct Skip {
    enum class Reason { kNotSkipped, kNoServer, kNoServerType, kSharedServer };
    Reason reason = Reason::kNotSkipped;
    std::size_t sharer = 0;
  };
  Skip SkipAt(std::size_t position) const;

  // The account numbers in row order, as their original bytes: what Save writes.
  std::vector<std::string> OrderToSave() const;

  // The default account. Thunderbird takes the named one when it loads it and
  // its server type can be the default; else the first loaded account that can
  // be. Loaded here means as the saved order will be loaded: every row, less a
  // row without a server and one whose server an earlier row uses. Worked out
  // with each change, at the cost of the rows it touches.
  struct DefaultMark {
    std::optional<std::size_t> position;  // the row Thunderbird will use; none when no row can
    DefaultAccountChoice::Reason reason = DefaultAccountChoice::Reason::kNoneNamed;
    std::string named;  // the named default ("account<N>"), empty when none
  };
  const DefaultMark& DefaultAccount() const { return mark_; }
  // True when the row can be made the default and is not already the named one.
  bool CanSetAsDefault(std::size_t position) const;
  // Names the row as the default account: one undoable step.
  bool SetAsDefault(std::size_t position);
  // The default account number for Save to write, when it differs from the one
  // last loaded or saved, or when it is the pinned one and the order changed;
  // none when the line is to stay as it is.
  std::optional<std::string> DefaultToSave() const;

  // When the file names no default Thunderbird can use, it sends from the first
  // loaded account that can be the default, so a new order would change the
  // sender. Pinning names that row as loaded: its mark stays with it as the
  // rows move, and a Save of a new order writes it. Call right after Load; the
  // pinned row's position, none when the file names a usable default or no row
  // can be one.
  std::optional<std::size_t> PinDefault();
  // True when DefaultToSave() is the pinned default, not yet in the file.
  bool SavesPinnedDefault() const;

 private:
  // Applies a new step, dropping whatever could have been redone.
  void Do(std::unique_ptr<EditStep> step);
  bool IsPosition(std::size_t position) const { return position < RowCount(); }

  // Applies a step forwards or backwards and brings the facts and the mark up
  // to date with what it did.
  void Apply(const EditStep& step, bool redo);
  DefaultMark WorkOutDefault() const;

  std::vector<AccountRow> rows_;  // as loaded; indexed by RowId
  std::string storedDefault_;     // the file's default account value as loaded
  bool defaultPinned_ = false;    // saved_.defaultRow is pinned, not in the file
  EditState state_;
  EditState saved_;
  std::vector<std::unique_ptr<EditStep>> history_;
  std::size_t done_ = 0;  // history_[0, done_) is applied
  OrderFacts facts_{rows_, state_, saved_};
  DefaultMark mark_;
};

}  // namespace quenmarch
