#include "app/zorMisc.h"

#include "app/security_binding.h"
#include "regtools/debug_output.h"

namespace quenmarch {
namespace {

TSecurityBindings& Bindings() {
  static TSecurityBindings bindings;
  return bindings;
}

}  // namespace

const TSecurityBindings& SecurityBindings() { return Bindings(); }

void InitializeZorMisc() {
  WriteDebugOutput("Initialization: zorMisc");
  BindPlatformSecurityLibrary(Bindings());
}

}  // namespace quenmarch
