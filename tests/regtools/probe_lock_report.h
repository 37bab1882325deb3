#pragma once

namespace quenmarch {

// From now on, each lock on a file that the store is refused is reported on
// standard output as a line "refused MS", MS being the milliseconds since the
// first refusal. A test learns from it that this program's write has met
// another program's lock, and how long it has waited for it, instead of
// guessing with a sleep. False where the store offers no such report.
bool ReportRefusedLocks();

}  // namespace quenmarch
