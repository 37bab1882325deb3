#pragma once

// What the windows ask about the order after every change (where a row stands,
// whether the order is sorted or differs from the saved one, which row
// Thunderbird takes as the default), kept up to date by the change itself: a
// move costs the rows it shifts, a new order (a sort, its undo, a reload) one
// pass. On 100,000 rows a held Alt+Down must not work over every row.
//
// Invariants, after every Recount and every Forget/Count pair:
// - positions_[row] is the position of `row` in the current order;
// - descents_ counts the neighbours out of server-name order;
// - mismatches_ counts the positions whose row differs from the saved order's;
// - firstCandidate_ is the first position whose row can stand as the default
//   (CanStandAsDefault), or none.
// Rows that share a server key share its type (both come from one server's
// lines), so the first row that can stand as the default is one Thunderbird
// loads: an earlier row on its server could stand too.

#include <cstddef>
#include <optional>
#include <vector>

#include "editor/account_row.h"
#include "editor/edit_state.h"

namespace quenmarch {

// Server-name order: ASCII letters folded, every other byte (UTF-8 included)
// as it is, so the order never depends on a locale.
bool ServerNameBefore(const AccountRow& left, const AccountRow& right);

// A row Thunderbird loads if no earlier row uses its server, and whose server
// type can be the default account's.
bool CanStandAsDefault(const AccountRow& row);

class OrderFacts {
 public:
  // Reads the editor's rows and its current and saved orders (of one length),
  // which outlive it.
  OrderFacts(const std::vector<AccountRow>& rows, const EditState& state, const EditState& saved)
      : rows_(rows), state_(state), saved_(saved) {}

  // After a load: the rows are new.
  void Reload();
  // After any new order: everything counted again in one pass.
  void Recount();
  // A move across the positions [first, last]: Forget before it, Count after.
  void Forget(std::size_t first, std::size_t last);
  void Count(std::size_t first, std::size_t last);
  // The current order is now the saved one.
  void MarkSaved() { mismatches_ = 0; }

  std::size_t PositionOf(RowId row) const { return positions_[row]; }
  bool IsSortedByServerName() const { return descents_ == 0; }
  bool DiffersFromSaved() const { return mismatches_ != 0; }
  std::optional<std::size_t> FirstCandidate() const { return firstCandidate_; }
  // Whether Thunderbird loads the row: it has a server of a known type that no
  // earlier row uses. Walks the rows that share its server (one or two in a
  // real profile).
  bool IsLoaded(RowId row) const;
  // The row above it that uses its server, which Thunderbird loads in its
  // place; none when no earlier row does.
  std::optional<RowId> EarlierSharer(RowId row) const;

 private:
  std::size_t Descents(std::size_t first, std::size_t last) const;
  std::size_t Mismatches(std::size_t first, std::size_t last) const;

  const std::vector<AccountRow>& rows_;
  const EditState& state_;
  const EditState& saved_;
  std::vector<std::size_t> positions_;
  // The rows that share a server, as rings: nextSharer_[row] is the next row on
  // the same server key, `row` itself when it is alone (or has no server).
  std::vector<RowId> nextSharer_;
  std::size_t descents_ = 0;
  std::size_t mismatches_ = 0;
  std::optional<std::size_t> firstCandidate_;
};

}  // namespace quenmarch
