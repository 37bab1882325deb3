#include <windows.h>

#include "app/security_binding.h"

namespace quenmarch {

void BindPlatformSecurityLibrary(SecurityBindingTable& bindings) {
  bindings = {};
  // Never freed: the handle lives until the process ends.
  HMODULE library = LoadLibraryA("advapi32.dll");
  BindSecurityFunctions(bindings, library, [](void* handle, const char* name) -> void* {
    return reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(handle), name));
  });
}

}  // namespace quenmarch
