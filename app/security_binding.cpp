#include "app/security_binding.h"

#include <array>
#include <utility>

namespace quenmarch {

void BindSecurityFunctions(SecurityBindingTable& bindings, void* library,
                           const FunctionLookup& lookup) {
  bindings.hAdvapi32 = library;
  if (bindings.hAdvapi32 == nullptr) return;

  const std::array<std::pair<const char*, void**>, 3> slots{{
      {"ConvertStringSidToSidA", &bindings.ConvertStringSidToSidA},
      {"ConvertSidToStringSidA", &bindings.ConvertSidToStringSidA},
      {"ConvertSecurityDescriptorToStringSecurityDescriptorA",
       &bindings.ConvertSecurityDescriptorToStringSecurityDescriptorA},
  }};
  try {
    for (const auto& [name, slot] : slots) {
      // With the handle cleared nothing can be found: the look-up is not even made,
      // because a null module would mean the program's own image on Windows.
      void* address = bindings.hAdvapi32 != nullptr ? lookup(bindings.hAdvapi32, name) : nullptr;
      if (address != nullptr) {
        *slot = address;
      } else {
        bindings.hAdvapi32 = nullptr;
      }
    }
  } catch (...) {
    bindings.hAdvapi32 = nullptr;
  }
}

}  // namespace quenmarch
