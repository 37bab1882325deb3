#pragma once

// What a screen reader says of the account list, where the windows show the
// same by a picture or bold type alone. UTF-8 bytes.

#include <string>

namespace quenmarch {

// The account list's accessible name.
std::string AccountListAccessibleName();

// The accessible text of a row's first cell: the account number, then the
// row's marks as its tool tip words them (a line each; may be empty).
std::string RowAccessibleText(const std::string& accountCaption, const std::string& markTip);

}  // namespace quenmarch
