#include "editor/account_rows.h"

#include <array>
#include <utility>

#include "prefs/account_findings.h"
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

std::vector<AccountRow> AccountRowsFrom(const PreferenceIndex& preferences) {
  const GroupIndex& accounts = preferences.AccountGroups();
  std::vector<AccountRow> rows;
  rows.reserve(static_cast<std::size_t>(accounts.Count()));
  PreferenceIndex::DetailTexts details;
  const auto inStoredOrder = AccountsNamedBy(preferences.StoredAccountOrder());
  for (int i = 0; i < accounts.Count(); ++i) {
    AccountRow row;
    row.accountNumber = accounts.KeyAt(i);
    // The three look-ups of one account in one call.
    preferences.GetAccountDetails(row.accountNumber, details);
    row.serverName = details.serverName;
    row.hostName = details.hostName;
    row.identities = details.identities;
    if (HoldsDiagnosticText(row.serverName)) row.flags |= kServerNameIsDiagnostic;
    if (HoldsDiagnosticText(row.hostName)) row.flags |= kHostNameIsDiagnostic;
    if (HoldsDiagnosticText(row.identities)) row.flags |= kIdentitiesIsDiagnostic;
    const AccountServer server = AccountServerOf(preferences, row.accountNumber);
    row.serverKey = server.serverKey;
    row.serverType = server.serverType;
    if (ServerTypeCanBeDefault(server.serverType)) row.flags |= kCanBeDefault;
    if (!inStoredOrder.contains(row.accountNumber)) row.flags |= kNotInStoredOrder;
    rows.push_back(std::move(row));
  }
  return rows;
}

}  // namespace quenmarch
