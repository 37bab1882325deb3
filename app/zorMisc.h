#pragma once

// Unit zorMisc: binds three functions of the system security library at start.
// Nothing in the program calls them; they are kept for the maker's other tools.

namespace quenmarch {

// The library handle and the three function addresses. All empty until the unit
// starts; the handle is non-empty afterwards only when the library loaded and all
// three functions were found.
struct SecurityBindingTable {
  void* hAdvapi32 = nullptr;
  void* ConvertStringSidToSidA = nullptr;
  void* ConvertSidToStringSidA = nullptr;
  void* ConvertSecurityDescriptorToStringSecurityDescriptorA = nullptr;
};

const SecurityBindingTable& SecurityBindings();

// Unit start-up: writes "Initialization: zorMisc" to the debug output, then binds
// the security library where the platform has one (Windows only). The library
// is deliberately never released before the program ends.
void InitializeZorMisc();

}  // namespace quenmarch
