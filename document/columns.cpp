/*
 * Ties each column to a function that reads its text from a row, so a window can fill cells
 * without knowing the fields. The functions return references into the row, which must outlive
 * their use.
 */
#include "document/columns.h"

#include "editor/window_layout.h"
#include "translation/translate.h"

namespace quenmarch {
namespace {

const std::string& AccountNumber(const AccountRow& row) { return row.accountNumber; }
const std::string& ServerName(const AccountRow& row) { return row.serverName; }
const std::string& HostName(const AccountRow& row) { return row.hostName; }
const std::string& Identities(const AccountRow& row) { return row.identities; }

}  // namespace

const std::array<ColumnSpec, 4>& Columns() {
  // Order matters: kStretchColumn is the index of the row with width 0.
  static const std::array<ColumnSpec, 4> kColumns{{
      {TrNoop("Acct#"), layout::kAcctWidth, &AccountNumber, RowFlag{0}},
      {TrNoop("Server Name"), 0, &ServerName, kServerNameIsDiagnostic},
      {TrNoop("Host Name"), layout::kHostNameWidth, &HostName, kHostNameIsDiagnostic},
      {TrNoop("Identities"), layout::kIdentitiesWidth, &Identities, kIdentitiesIsDiagnostic},
  }};
  return kColumns;
}

}  // namespace quenmarch
