/*
 * Making the object runs both units' start-up steps, zorMisc first.
 */
#include "app/unit_lifetime.h"

#include "app/zorMisc.h"
#include "regtools/zorRegyTools.h"

namespace quenmarch {

UnitLifetime::UnitLifetime() {
  InitializeZorMisc();
  InitializeZorRegyTools();
}

}  // namespace quenmarch
