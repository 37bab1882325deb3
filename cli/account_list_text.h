#pragma once

#include <string>

namespace quenmarch {

class PreferenceIndex;

// One line per account in list order: number, server name, host name and
// identities, the texts the window shows, separated by TAB and ended by LF;
// each field escaped as TsvField does, nothing else changed.
std::string AccountListText(const PreferenceIndex& index);

}  // namespace quenmarch
