#pragma once

#include <string>

namespace quenmarch {

// The user's home folder: HOME, else the password database; empty when neither
// names one. Unix only.
std::string HomeFolder();

}  // namespace quenmarch
