#pragma once

#include <sys/types.h>

namespace quenmarch::test {

// Root reads and writes any file whatever its mode, so tests of refused access
// run that part as the unprivileged user and group "nobody".
inline constexpr uid_t kNobody = 65534;

// Drops this process to nobody for good; false when that is not possible.
// Only system calls, so a child may call it between fork and exec.
bool BecomeNobody();

}  // namespace quenmarch::test
