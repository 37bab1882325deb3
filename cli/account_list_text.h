#pragma once

#include <string>

namespace quenmarch {

class PreferenceIndex;

// One line per account in list order: number, server name, host name and
// identities, the texts the window shows, separated by TAB and ended by LF. The
// bytes stand as in the file: nothing is decoded or escaped.
std::string AccountListText(const PreferenceIndex& index);

}  // namespace quenmarch
