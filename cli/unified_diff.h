#pragma once

#include <string>
#include <string_view>

namespace quenmarch {

// The lines that differ between two versions of a file, as `diff -u` prints
// them: a "---"/"+++" header naming the file, then hunks with three lines of
// context. Lines are cut by the preferences file's own rules and compared
// without their line breaks. Empty when no line differs.
std::string UnifiedDiff(std::string_view before, std::string_view after,
                        const std::string& fileName);

}  // namespace quenmarch
