#pragma once

#include <string_view>
#include <vector>

#include "editor/account_row.h"

namespace quenmarch {

class PreferenceIndex;

// One row per account of a loaded index, in account order, with its server
// name and the flags that mark it diagnostic.
std::vector<AccountRow> AccountRowsFrom(const PreferenceIndex& preferences);

// True when the text is, or (for the identities) contains, one of the texts
// shown in place of a detail that cannot be resolved.
bool HoldsDiagnosticText(std::string_view text);

}  // namespace quenmarch
