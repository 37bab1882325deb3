/*
 * An empty name from the profile search hands over to the platform's own proposal.
 */
#include "document/first_start.h"

#include "profiles/profile_offer.h"

namespace quenmarch {

std::string FirstStartProposal() {
  const std::string prefsFile = FirstStartPrefsFile(ProfilesToOffer());
  return prefsFile.empty() ? NoProfileProposal() : prefsFile;
}

}  // namespace quenmarch
