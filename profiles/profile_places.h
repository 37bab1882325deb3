#pragma once

// Where Thunderbird keeps profiles.ini on this system, and how its Path= lines
// name a profile's folder. Each platform's rules are in their own file.

#include <string>
#include <vector>

namespace quenmarch {

// Names the one folder that holds profiles.ini, in place of the platform's own
// places: for tests and for unusual installs.
inline constexpr char kThunderbirdHomeVariable[] = "QUENMARCH_THUNDERBIRD_HOME";

// The folders that may hold profiles.ini, in the order they are searched (the
// discovery uses each one where present). When QUENMARCH_THUNDERBIRD_HOME is set
// and not empty, that folder alone.
std::vector<std::string> ThunderbirdHomeFolders();

// The profile folder that Path= names; relative paths use "/" on every system.
// Empty when it names none here (an "absolute" path that is not absolute on this
// system, or an empty path).
std::string ResolveProfilePath(const std::string& homeFolder, const std::string& path,
                               bool isRelative);

}  // namespace quenmarch
