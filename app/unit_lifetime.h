#pragma once

namespace quenmarch {

// The program's units, started in their fixed order when this is made and
// finished in reverse when it goes: zorMisc, zorRegyTools, FormUnitMain. The
// platform's own units (the C++ runtime) are up before main; FormUnitMain has
// nothing to do at start or end. No static initialiser does any of this.
class UnitLifetime {
 public:
  UnitLifetime();
  ~UnitLifetime();
  UnitLifetime(const UnitLifetime&) = delete;
  UnitLifetime& operator=(const UnitLifetime&) = delete;
};

}  // namespace quenmarch
