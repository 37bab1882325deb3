#pragma once

namespace quenmarch {

inline constexpr int kExitOk = 0;
inline constexpr int kExitFailure = 1;   // a file could not be read or saved, or the save refused
inline constexpr int kExitUsage = 2;     // the command line asks for something impossible
inline constexpr int kExitFindings = 4;  // `check` found something Thunderbird will not show or use
inline constexpr int kExitSavedUnreported = 3;  // saved, but the backup's name could not be printed
inline constexpr int kExitHeld = 5;  // Thunderbird holds the profile: nothing written, try later

}  // namespace quenmarch
