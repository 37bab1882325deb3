#pragma once

#include <cstdint>
#include <string>

namespace quenmarch {

// Bits of AccountRow::flags: facts about a row that the window shows but that
// no edit changes. New features add their own bits here.
enum RowFlag : std::uint32_t {
  kServerNameIsDiagnostic = 1U << 0,  // the server name cell holds a diagnostic text
  kNotInStoredOrder = 1U << 3,        // the file's order line does not name it: not shown now
  kCanBeDefault = 1U << 4,            // its server type can be the default account's
};

// One account of the list as loaded: what the edits, the sort, type-ahead and
// the marks read. The host name and the identities only the list shows, so
// they are looked up when a row is drawn (AccountEditor::ShownTextsAt). All
// texts are bytes; a front-end decodes them only to show them.
struct AccountRow {
  std::string accountNumber;  // the original bytes, which Save writes
  std::string serverName;
  std::string serverKey;    // its .server line's value, as Thunderbird reads it; empty when none
  std::string serverType;   // that server's .type value; empty when none
  std::uint32_t flags = 0;  // RowFlag bits

  bool Has(RowFlag flag) const { return (flags & flag) != 0; }
};

}  // namespace quenmarch
