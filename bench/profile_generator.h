#pragma once

#include <string>

namespace quenmarch {

// The bytes of a prefs.js with `accounts` accounts, each with a server and two
// identities, the order line naming them in reverse, plus unrelated lines.
std::string GenerateProfile(int accounts);

}  // namespace quenmarch
