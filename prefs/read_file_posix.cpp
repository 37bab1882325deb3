#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <memory>

#include "prefs/file_error.h"
#include "prefs/file_reader.h"
#include "translation/translate.h"

namespace quenmarch {

struct FileReader::Handle {
  int fd;
  explicit Handle(int opened) : fd(opened) {}
  Handle(const Handle&) = delete;
  Handle& operator=(const Handle&) = delete;
  ~Handle() { close(fd); }
};

// Only a regular file is read: a FIFO would block the open and then the read
// forever, /dev/zero would fill the memory. O_NONBLOCK keeps the open itself from
// waiting for a FIFO's writer; a regular file ignores it.
FileReader::FileReader(const std::string& path) : path_(path) {
  const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) throw FileError(CannotOpenFileText(path, SystemReason(errno)));
  handle_ = std::make_unique<Handle>(fd);
  struct stat status {};
  if (fstat(fd, &status) != 0) throw FileError(CannotOpenFileText(path, SystemReason(errno)));
  if (!S_ISREG(status.st_mode)) {
    throw FileError(CannotOpenFileText(path, std::string(Tr("It is not a regular file"))));
  }
}

FileReader::~FileReader() = default;

std::size_t FileReader::SizeHint() {
  constexpr long long kTrusted = 1ll << 36;
  struct stat status {};
  if (fstat(handle_->fd, &status) != 0) return 0;
  const long long size = status.st_size;
  return size > 0 && size <= kTrusted ? static_cast<std::size_t>(size) : 0;
}

std::size_t FileReader::ReadAt(std::uint64_t offset, char* data, std::size_t size) const {
  // One call reads at most about 2 GiB on Linux; a signal may cut one short.
  constexpr std::size_t kMostPerCall = std::size_t{1} << 30;
  std::size_t total = 0;
  while (total < size) {
    const std::size_t chunk = std::min(size - total, kMostPerCall);
    const ssize_t count =
        pread(handle_->fd, data + total, chunk, static_cast<off_t>(offset + total));
    if (count < 0) {
      if (errno == EINTR) continue;
      throw FileError(CannotOpenFileText(path_, SystemReason(errno)));
    }
    if (count == 0) break;
    total += static_cast<std::size_t>(count);
  }
  return total;
}

}  // namespace quenmarch
