#pragma once

// POSIX only: what a file carries besides its bytes, given to the file that
// replaces it or copies it.

#include <sys/stat.h>

#include <optional>
#include <string>

#include "save/file_replace.h"

namespace quenmarch {

// Gives the open new file fd the owner, group, extended attributes (its ACL
// among them) and permission bits of the file from, whose status is model.
// An owner that cannot be given is left (an ordinary user cannot give a file
// away); an attribute that cannot be set fails (kCreate, naming it).
[[nodiscard]] std::optional<WriteFailure> KeepMetadata(int fd, const std::string& from,
                                                       const struct stat& model);

}  // namespace quenmarch
