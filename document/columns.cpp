#include "document/columns.h"

#include <utility>

#include "editor/account_rows.h"
#include "editor/window_layout.h"
#include "translation/translate.h"

namespace quenmarch {
namespace {

ShownCell AccountNumber(const AccountEditor& editor, std::size_t position) {
  return {editor.RowAt(position).accountNumber};
}

ShownCell ServerName(const AccountEditor& editor, std::size_t position) {
  const AccountRow& row = editor.RowAt(position);
  return {row.serverName, row.Has(kServerNameIsDiagnostic)};
}

// The two texts only the list shows, looked up as the row is drawn.
ShownCell HostName(const AccountEditor& editor, std::size_t position) {
  std::string text = editor.ShownTextsAt(position).hostName;
  const bool diagnostic = HoldsDiagnosticText(text);
  return {std::move(text), diagnostic};
}

ShownCell Identities(const AccountEditor& editor, std::size_t position) {
  std::string text = editor.ShownTextsAt(position).identities;
  const bool diagnostic = HoldsDiagnosticText(text);
  return {std::move(text), diagnostic};
}

}  // namespace

const std::array<ColumnSpec, 4>& Columns() {
  static const std::array<ColumnSpec, 4> kColumns{{
      {TrNoop("Acct#"), layout::kAcctWidth, &AccountNumber},
      {TrNoop("Server Name"), 0, &ServerName},
      {TrNoop("Host Name"), layout::kHostNameWidth, &HostName},
      {TrNoop("Identities"), layout::kIdentitiesWidth, &Identities},
  }};
  return kColumns;
}

}  // namespace quenmarch
