#pragma once

#include <cstdint>
#include <string>

namespace quenmarch {

// Bits of AccountRow::flags: facts about a row that the window shows but that
// no edit changes. New features add their own bits here.
enum RowFlag : std::uint32_t {
  kServerNameIsDiagnostic = 1U << 0,  // the server name cell holds a diagnostic text
  kHostNameIsDiagnostic = 1U << 1,
  kIdentitiesIsDiagnostic = 1U << 2,  // the cell holds one or more diagnostic texts
};

// One account of the list as loaded. All texts are bytes; a front-end decodes
// them only to show them.
struct AccountRow {
  std::string accountNumber;  // the original bytes, which Save writes
  std::string serverName;
  std::string hostName;
  std::string identities;
  std::uint32_t flags = 0;  // RowFlag bits

  bool Has(RowFlag flag) const { return (flags & flag) != 0; }
};

}  // namespace quenmarch
