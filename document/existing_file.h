#pragma once

#include <string>

namespace quenmarch {

// True for an existing file that is not a folder and whose last-write time, in
// local time, can be written as a DOS date and time (the years 1980 to 2107).
bool IsExistingFile(const std::string& fileName);

}  // namespace quenmarch
