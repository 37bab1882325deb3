#include <string>

#include "profiles/home_folder.h"

namespace quenmarch {

// The home folder, where the dialog can reach .thunderbird.
std::string NoProfileProposal() {
  const std::string home = HomeFolder();
  return home.empty() ? home : home + "/";
}

}  // namespace quenmarch
