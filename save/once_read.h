#pragma once

// Reading a file that another user may swap: one implementation per platform.

#include <cstdint>
#include <string>

namespace quenmarch {

// A file read through one open that follows no symbolic link, so that what was
// checked is what was read: a name swapped for a link in a folder another user
// controls cannot hand over another file.
struct OnceRead {
  enum class Kind {
    kRead,        // bytes hold the whole file
    kNotRegular,  // a link, a folder, a device, a pipe: nothing read
    kOtherOwner,  // a regular file of another owner than sameOwnerAs: nothing read
    kTooLarge,    // more than maxBytes: nothing read
  };
  Kind kind = Kind::kRead;
  std::string bytes;
};
// Throws FileError "Cannot open file ..." when it cannot be opened or read. The
// owner is compared where the platform has one (not on Windows).
OnceRead ReadRegularFileOnce(const std::string& path, std::uint64_t maxBytes,
                             const std::string& sameOwnerAs);

}  // namespace quenmarch
