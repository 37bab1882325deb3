/*
 * Drops root for nobody, groups first, since without root they could not change.
 */
#include "tests/support/nobody.h"

#include <grp.h>
#include <unistd.h>

namespace quenmarch::test {

bool BecomeNobody() {
  return setgroups(0, nullptr) == 0 && setresgid(kNobody, kNobody, kNobody) == 0 &&
         setresuid(kNobody, kNobody, kNobody) == 0;
}

}  // namespace quenmarch::test
