#pragma once

#include <cstdint>

namespace quenmarch {

// One of the store's predefined roots. The id is the value Windows gives the
// predefined HKEY (0x80000001 for HKEY_CURRENT_USER), so the Win32 store can
// hand it to the registry as it is; the other stores only recognise it.
struct RootKeyId {
  std::uint32_t id;
  friend constexpr bool operator==(RootKeyId, RootKeyId) = default;
};

// The per-user root (HKEY_CURRENT_USER): the root the program passes.
inline constexpr RootKeyId kCurrentUserRoot{0x80000001u};

}  // namespace quenmarch
