/*
 * Keeps running counts and a position table, so that questions about the current order need no
 * pass over every row. Reload links the rows of each server into a ring and ends in Recount, which
 * fills the rest from the current order. A move costs only its range, but Forget must run on the
 * old order and Count on the new one with the same range, since each reads the order as it then
 * stands.
 */
#include "editor/order_facts.h"

#include <algorithm>

#include "editor/view_table.h"
#include "prefs/text_list.h"

namespace quenmarch {
bool ServerNameBefore(const AccountRow& left, const AccountRow& right) {
  return std::lexicographical_compare(left.serverName.begin(), left.serverName.end(),
                                      right.serverName.begin(), right.serverName.end(),
                                      [](char a, char b) {
                                        // Where char is signed, bytes from 0x80 up would be
                                        // negative and sort before ASCII; the cast puts them after
                                        // it.
                                        return static_cast<unsigned char>(FoldAsciiLetter(a)) <
                                               static_cast<unsigned char>(FoldAsciiLetter(b));
                                      });
}

bool CanStandAsDefault(const AccountRow& row) {
  return row.Has(kCanBeDefault) && !row.serverKey.empty() && !row.serverType.empty();
}

void OrderFacts::Reload() {
  nextSharer_.resize(rows_.size());
  ViewTable lastOnServer(rows_.size());
  for (RowId row = 0; row < rows_.size(); ++row) {
    nextSharer_[row] = row;
    // Left alone in its own ring; otherwise all rows without a server would count as sharers of
    // one.
    if (rows_[row].serverKey.empty()) continue;
    const RowId last = lastOnServer.Insert(rows_[row].serverKey, row);
    if (last == ViewTable::kNone) continue;
    // Into the ring after the row seen last on this server.
    nextSharer_[row] = nextSharer_[last];
    // The new row must take over the old link before it is overwritten here, or the ring would
    // break. With rows 0, 2 and 5 on one server, 0-2-0 becomes 0-2-5-0.
    nextSharer_[last] = row;
    lastOnServer.Replace(rows_[row].serverKey, row);
  }
  Recount();
}

void OrderFacts::Recount() {
  const std::size_t count = state_.order.size();
  positions_.resize(rows_.size());
  for (std::size_t position = 0; position < count; ++position) {
    positions_[state_.order[position]] = position;
  }
  // With no rows, count - 1 would wrap round, so an empty order gets 0 without a call.
  descents_ = count == 0 ? 0 : Descents(0, count - 1);
  mismatches_ = count == 0 ? 0 : Mismatches(0, count - 1);
  firstCandidate_.reset();
  for (std::size_t position = 0; position < count; ++position) {
    if (CanStandAsDefault(rows_[state_.order[position]])) {
      firstCandidate_ = position;
      break;
    }
  }
}

void OrderFacts::Forget(std::size_t first, std::size_t last) {
  descents_ -= Descents(first, last);
  mismatches_ -= Mismatches(first, last);
}

void OrderFacts::Count(std::size_t first, std::size_t last) {
  descents_ += Descents(first, last);
  mismatches_ += Mismatches(first, last);
  for (std::size_t position = first; position <= last; ++position) {
    positions_[state_.order[position]] = position;
  }
  // Outside [first, last] no row moved; inside, the same rows stand in another
  // order, so only a first candidate inside can change.
  if (!firstCandidate_ || *firstCandidate_ < first || *firstCandidate_ > last) return;
  // The old candidate still stands somewhere in the range, so this search finds one and need not
  // look past `last`.
  for (std::size_t position = first; position <= last; ++position) {
    if (CanStandAsDefault(rows_[state_.order[position]])) {
      firstCandidate_ = position;
      return;
    }
  }
}

bool OrderFacts::IsLoaded(RowId row) const {
  const AccountRow& shown = rows_[row];
  if (shown.serverKey.empty() || shown.serverType.empty()) return false;
  return !EarlierSharer(row);
}

std::optional<RowId> OrderFacts::EarlierSharer(RowId row) const {
  std::optional<RowId> first;
  for (RowId other = nextSharer_[row]; other != row; other = nextSharer_[other]) {
    // Compares with the row itself until a sharer above it is found, then with the best so far.
    // For a row at 4 with sharers at 3, 1 and 6, `first` becomes the one at 3, then the one at 1.
    if (positions_[other] < positions_[first.value_or(row)]) first = other;
  }
  return first;
}

// The neighbour pairs that a change inside [first, last] can alter: those with
// one row inside.
std::size_t OrderFacts::Descents(std::size_t first, std::size_t last) const {
  const std::vector<RowId>& order = state_.order;
  std::size_t descents = 0;
  // Pairs are counted by their left row. In an order of 10, the range [3, 5] gives left 2 to 5, so
  // the pairs 2-3 and 5-6 across its edges count too; at either end of the list the missing pair
  // is left out.
  const std::size_t end = std::min(last + 1, order.size() - 1);
  for (std::size_t left = first == 0 ? 0 : first - 1; left < end; ++left) {
    if (ServerNameBefore(rows_[order[left + 1]], rows_[order[left]])) ++descents;
  }
  return descents;
}

std::size_t OrderFacts::Mismatches(std::size_t first, std::size_t last) const {
  std::size_t mismatches = 0;
  for (std::size_t position = first; position <= last; ++position) {
    if (state_.order[position] != saved_.order[position]) ++mismatches;
  }
  return mismatches;
}

}  // namespace quenmarch
