#pragma once

#include <string>

namespace quenmarch::test {

// The system's reason for a file that does not exist, as the program's messages
// carry it (without a final full stop): the C library's text off Windows, the
// system's message text on Windows, which differs between versions and languages.
std::string MissingFileReason();
// The same for a file whose folder does not exist (Windows tells the two apart).
std::string MissingFolderReason();

}  // namespace quenmarch::test
