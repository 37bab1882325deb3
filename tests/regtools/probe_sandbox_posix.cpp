/*
 * Reports success and changes nothing, so callers need no platform check.
 */
#include "probe_sandbox.h"

namespace quenmarch {

bool EnterStoreSandbox() { return true; }

}  // namespace quenmarch
