#pragma once

#include <string>
#include <vector>

namespace quenmarch {

// What a Save of the file would meet, found as it is opened so that the user
// learns it before arranging anything: Thunderbird holding the profile, a file
// that may not be written, a user.js that sets the order. Whole sentences, in
// the order Save meets them; none when nothing stands in the way. Reads only.
std::vector<std::string> OpenWarnings(const std::string& fileName);

}  // namespace quenmarch
