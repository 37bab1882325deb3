#include "app/unit_lifetime.h"

#include "app/zorMisc.h"
#include "regtools/zorRegyTools.h"

namespace quenmarch {

UnitLifetime::UnitLifetime() {
  InitializeZorMisc();
  InitializeZorRegyTools();
}

UnitLifetime::~UnitLifetime() {
  FinalizeZorRegyTools();
  FinalizeZorMisc();
}

}  // namespace quenmarch
