/*
 * Looks both texts up at run time, from two distinct Windows error codes.
 */
#include "prefs/win32_text.h"
#include "tests/support/system_reason.h"

namespace quenmarch::test {

std::string MissingFileReason() { return WindowsReason(ERROR_FILE_NOT_FOUND); }
std::string MissingFolderReason() { return WindowsReason(ERROR_PATH_NOT_FOUND); }

}  // namespace quenmarch::test
