#pragma once

#include <string>
#include <vector>

namespace quenmarch {

// The order to show after the file was loaded again: the accounts of the
// arranged order that the reloaded file still holds, in the arranged order, then
// the accounts that are new, in the file's order. Numbers compare byte for byte.
std::vector<std::string> ArrangedOrderAfterReload(const std::vector<std::string>& arranged,
                                                  const std::vector<std::string>& reloaded);

}  // namespace quenmarch
