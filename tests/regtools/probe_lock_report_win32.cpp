#include "probe_lock_report.h"

namespace quenmarch {

// The registry takes no locks a program could watch.
bool ReportRefusedLocks() { return false; }

}  // namespace quenmarch
