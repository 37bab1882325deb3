#pragma once

#include <string>

namespace quenmarch {

// What the open dialog proposes when no name is remembered: the default
// Thunderbird profile's prefs.js (or the first profile that has one), else the
// folder where the platform keeps Thunderbird's profiles within reach (the home
// folder, ending in "/", off Windows; nothing on Windows, whose dialog then
// opens where it likes).
std::string FirstStartProposal();

// The platform's part: the proposal when no profile has a prefs.js.
std::string NoProfileProposal();

}  // namespace quenmarch
