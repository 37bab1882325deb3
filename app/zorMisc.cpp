/*
 * Holds the one binding table of the process: start-up fills it, and other code gets it read-only.
 */
#include "app/zorMisc.h"

#include "app/security_binding.h"
#include "regtools/debug_output.h"

namespace quenmarch {
namespace {

SecurityBindingTable& Bindings() {
  // Made on first use, whichever caller comes first.
  static SecurityBindingTable bindings;
  return bindings;
}

}  // namespace

const SecurityBindingTable& SecurityBindings() { return Bindings(); }

void InitializeZorMisc() {
  WriteDebugOutput("Initialization: zorMisc");
  BindPlatformSecurityLibrary(Bindings());
}

}  // namespace quenmarch
