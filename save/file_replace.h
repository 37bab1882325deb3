#pragma once

// Writing a whole file in one step: the bytes go to a temporary file in the
// target's folder, every write's count is checked, the file is flushed to disk
// and then renamed over the target, so a failure part-way leaves the previous
// content. The temporary file is removed on every failure path. One
// implementation per platform.

#include <optional>
#include <string>
#include <string_view>

namespace quenmarch {

struct WriteFailure {
  enum class Stage {
    kCreate,  // the file could not be made, given its permissions or put in place
    kWrite,   // not every byte reached the disk (short write, full disk, failed flush)
  };
  Stage stage;
  std::string reason;  // the system's description, trimmed
};

// Fails (kCreate) when the file may not be written by the user who runs the
// program: a careful tool leaves a file the user made read-only alone, though
// the rename could replace it.
[[nodiscard]] std::optional<WriteFailure> CheckMayReplace(const std::string& path);

// Replaces the existing file at path: a symbolic link stays a link and its final
// target is replaced; the target keeps its permission bits. Checks CheckMayReplace
// first.
[[nodiscard]] std::optional<WriteFailure> ReplaceFileInOneStep(const std::string& path,
                                                               std::string_view bytes);

// Writes path anew, replacing any file of that name (not following a link there),
// with the permission bits of the file permissionsFrom.
[[nodiscard]] std::optional<WriteFailure> WriteNewFileInOneStep(const std::string& path,
                                                                std::string_view bytes,
                                                                const std::string& permissionsFrom);

}  // namespace quenmarch
