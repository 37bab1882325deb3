#include "editor/account_rows.h"

#include <array>
#include <string>
#include <utility>

#include "editor/view_table.h"
#include "prefs/account_findings.h"
#include "prefs/parallel_parts.h"
#include "prefs/preference_index.h"

namespace quenmarch {

bool HoldsDiagnosticText(std::string_view text) {
  static constexpr std::array kDiagnostics = {
      kAccountNotFoundForServer,     kServerLinkNotFound,   kServerNotFound,
      kAccountNotFoundForIdentities, kIdentityLinkNotFound, kIdentityNotFound};
  for (const std::string_view diagnostic : kDiagnostics) {
    if (text.find(diagnostic) != std::string_view::npos) return true;
  }
  return false;
}

namespace {

// Below this many accounts a part costs more to start than it saves.
constexpr std::size_t kRowsPerPart = 4096;

void FillRows(const PreferenceIndex& preferences, const ViewTable& inOrder, std::size_t begin,
              std::size_t end, std::vector<AccountRow>& rows) {
  const GroupIndex& accounts = preferences.AccountGroups();
  PreferenceIndex::DetailTexts details;
  preferences.ForEachAccountRowPrefetched(
      static_cast<int>(begin), static_cast<int>(end), [&](int accountRow) {
        AccountRow& row = rows[static_cast<std::size_t>(accountRow)];
        row.accountNumber = accounts.KeyAt(accountRow);
        // The three look-ups of one account in one call.
        preferences.GetAccountDetailsAt(accountRow, details);
        row.serverName = std::move(details.serverName);
        row.hostName = std::move(details.hostName);
        row.identities = std::move(details.identities);
        if (HoldsDiagnosticText(row.serverName)) row.flags |= kServerNameIsDiagnostic;
        if (HoldsDiagnosticText(row.hostName)) row.flags |= kHostNameIsDiagnostic;
        if (HoldsDiagnosticText(row.identities)) row.flags |= kIdentitiesIsDiagnostic;
        AccountServer server = AccountServerAt(preferences, accountRow);
        row.serverKey = std::move(server.serverKey);
        row.serverType = std::move(server.serverType);
        if (ServerTypeCanBeDefault(row.serverType)) row.flags |= kCanBeDefault;
        if (inOrder.Find(row.accountNumber) == ViewTable::kNone) row.flags |= kNotInStoredOrder;
      });
}

}  // namespace

std::vector<AccountRow> AccountRowsFrom(const PreferenceIndex& preferences) {
  // The look-ups wait on memory far more than on the processor: a long list is
  // made in parts side by side. Threads: the parts call only the index's const
  // look-ups, which may run at once, read the shared table, and each writes
  // only its own rows.
  const auto count = static_cast<std::size_t>(preferences.AccountGroups().Count());
  std::vector<AccountRow> rows(count);
  const std::vector<std::string_view> named = AccountNumbersIn(preferences.StoredAccountOrder());
  ViewTable inStoredOrder(named.size());
  for (const std::string_view number : named) inStoredOrder.Insert(number, 0);

  const std::size_t parts = PartsFor(count, kRowsPerPart);
  RunParts(parts, [&](std::size_t part) {
    FillRows(preferences, inStoredOrder, count * part / parts, count * (part + 1) / parts, rows);
  });
  return rows;
}

}  // namespace quenmarch
