#pragma once

// Inputs built so that nearly every one reaches a Save: the input's first line
// steers it, the rest is the file. The rows are the file's own accounts in an
// order the steering bytes choose, so the Save's checks pass unless the input
// asks for rows that differ from the file, which the Save must then refuse.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quenmarch::fuzz {

struct SaveInput {
  std::string file;               // what prefs.js holds before the Save
  std::vector<std::string> rows;  // the account numbers the caller passes
  bool rowsDiffer = false;        // rows are not the file's accounts
  bool withoutHardLinks = false;  // the file system answers as a FAT disk does
  std::uint8_t choice = 0;        // a further steering byte for the target
};

// The file is cut at its first NUL (the Save refuses the bytes after it
// anyway); a file without accounts gets one appended, so that it is a profile.
SaveInput ReadSaveInput(std::string_view input);

// Removes every file of the scratch folder, so each input starts afresh.
void ClearScratchFolder();

// Saves the rows (and the default account, when given) into a fresh prefs.js
// of the scratch folder, on the file system the input chose, and checks the
// refusals: rows that are not the file's accounts refused as changed, a number
// the order cannot carry refused, nothing else, and a refused Save leaves the
// file as it was. The file and its backup after a Save that went through, else
// null.
struct SavedFiles {
  std::string path;
  std::string backup;
};
std::optional<SavedFiles> SaveCheckingRefusals(const SaveInput& input,
                                               const std::optional<std::string>& defaultNumber);

}  // namespace quenmarch::fuzz
