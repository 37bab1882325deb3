#pragma once

namespace quenmarch {

// The program's units, started in their fixed order when this is made:
// zorMisc, zorRegyTools, FormUnitMain. None has anything to undo at the end. The
// platform's own units (the C++ runtime) are up before main; FormUnitMain has
// nothing to do at start. No static initialiser does any of this.
class UnitLifetime {
 public:
  UnitLifetime();
  ~UnitLifetime() = default;
  UnitLifetime(const UnitLifetime&) = delete;
  UnitLifetime& operator=(const UnitLifetime&) = delete;
};

}  // namespace quenmarch
