/*
 * Opens the path once, checks kind, owner and size on that descriptor, then reads to the end in
 * blocks of 64 KiB.
 */
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <memory>
#include <vector>

#include "prefs/file_error.h"
#include "save/once_read.h"

namespace quenmarch {

OnceRead ReadRegularFileOnce(const std::string& path, std::uint64_t maxBytes,
                             const std::string& sameOwnerAs) {
  struct CloseFile {
    void operator()(const int* fd) const { close(*fd); }
  };
  // O_NOFOLLOW makes a link in the last part of the path fail with ELOOP, which is reported as
  // kNotRegular and not thrown. O_NONBLOCK keeps the open from waiting on a pipe that has no
  // writer.
  const int fd = open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0 && errno == ELOOP) return {OnceRead::Kind::kNotRegular, {}};
  if (fd < 0) throw FileError(CannotOpenFileText(path, SystemReason(errno)));
  // Points at the local fd only so that the deleter closes it on every return and throw below.
  const std::unique_ptr<const int, CloseFile> closer(&fd);
  struct stat status {};
  struct stat owner {};
  if (fstat(fd, &status) != 0) throw FileError(CannotOpenFileText(path, SystemReason(errno)));
  if (!S_ISREG(status.st_mode)) return {OnceRead::Kind::kNotRegular, {}};
  if (stat(sameOwnerAs.c_str(), &owner) == 0 && owner.st_uid != status.st_uid) {
    return {OnceRead::Kind::kOtherOwner, {}};
  }
  if (static_cast<std::uint64_t>(status.st_size) > maxBytes) return {OnceRead::Kind::kTooLarge, {}};
  OnceRead read;
  read.bytes.reserve(static_cast<std::size_t>(status.st_size));
  // To the end, however far: a file that grew since the fstat is bounded too.
  std::vector<char> buffer(std::size_t{1} << 16);
  for (;;) {
    const ssize_t count = ::read(fd, buffer.data(), buffer.size());
    // A signal interrupted the read before any byte came: ask again.
    if (count < 0 && errno == EINTR) continue;
    if (count < 0) throw FileError(CannotOpenFileText(path, SystemReason(errno)));
    if (count == 0) return read;
    read.bytes.append(buffer.data(), static_cast<std::size_t>(count));
    if (read.bytes.size() > maxBytes) return {OnceRead::Kind::kTooLarge, {}};
  }
}

}  // namespace quenmarch
