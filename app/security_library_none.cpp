#include "app/security_binding.h"

namespace quenmarch {

// No system security library off Windows: the bindings stay empty.
void BindPlatformSecurityLibrary(SecurityBindingTable&) {}

}  // namespace quenmarch
