/*
 * Both reasons are the same text, since POSIX systems report ENOENT either way.
 */
#include "tests/support/system_reason.h"

namespace quenmarch::test {

std::string MissingFileReason() { return "No such file or directory"; }
std::string MissingFolderReason() { return "No such file or directory"; }

}  // namespace quenmarch::test
