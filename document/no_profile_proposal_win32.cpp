/*
 * Answers with an empty name, so FirstStartProposal() can return an empty one too.
 */
#include <string>

namespace quenmarch {

std::string NoProfileProposal() { return {}; }

}  // namespace quenmarch
