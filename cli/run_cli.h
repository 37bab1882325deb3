#pragma once

#include <iosfwd>

namespace quenmarch {

inline constexpr int kExitOk = 0;
inline constexpr int kExitFailure = 1;   // a file could not be read or saved, or the save refused
inline constexpr int kExitUsage = 2;     // the command line asks for something impossible
inline constexpr int kExitFindings = 4;  // `check` found something Thunderbird will not show or use
inline constexpr int kExitSavedUnreported = 3;  // saved, but the backup's name could not be printed

// quenmarch-cli: parses the command line and runs its command. Results go to
// `out`, every message to `err` as one line. Never throws; returns the exit status.
int RunCli(int argc, const char* const argv[], std::ostream& out, std::ostream& err);

}  // namespace quenmarch
