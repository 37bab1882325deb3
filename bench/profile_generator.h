#pragma once

#include <string>

namespace quenmarch {

// The bytes of a prefs.js shaped like a busy Thunderbird profile: `accounts`
// accounts, each with a server of a few dozen settings and two identities, some
// unrelated lines between them, and an order line that names every account but
// each tenth, in reverse. About 3.7 KB per account.
std::string GenerateProfile(int accounts);

}  // namespace quenmarch
