#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "prefs/file_error.h"
#include "prefs/file_reader.h"
#include "translation/translate.h"

namespace quenmarch {

struct FileReader::Handle {
  std::FILE* file;
  explicit Handle(std::FILE* opened) : file(opened) {}
  Handle(const Handle&) = delete;
  Handle& operator=(const Handle&) = delete;
  ~Handle() { std::fclose(file); }
};

// Only a regular file is read: a FIFO would block the open and then the read
// forever, /dev/zero would fill the memory. O_NONBLOCK keeps the open itself from
// waiting for a FIFO's writer; a regular file ignores it.
FileReader::FileReader(const std::string& path) : path_(path) {
  const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) throw FileError(CannotOpenFileText(path, SystemReason(errno)));
  struct stat status {};
  const bool statted = fstat(fd, &status) == 0;
  const int statError = errno;
  if (!statted || !S_ISREG(status.st_mode)) {
    close(fd);
    throw FileError(CannotOpenFileText(
        path, statted ? std::string(Tr("It is not a regular file")) : SystemReason(statError)));
  }
  std::FILE* file = fdopen(fd, "rb");
  if (file == nullptr) {
    const int error = errno;
    close(fd);
    throw FileError(CannotOpenFileText(path, SystemReason(error)));
  }
  handle_.reset(new Handle{file});
}

FileReader::~FileReader() = default;

std::size_t FileReader::SizeHint() {
  constexpr long long kTrusted = 1ll << 36;
  std::FILE* file = handle_->file;
  if (std::fseek(file, 0, SEEK_END) != 0) return 0;
  const long size = std::ftell(file);
  std::rewind(file);
  return size > 0 && size <= kTrusted ? static_cast<std::size_t>(size) : 0;
}

std::size_t FileReader::Read(char* data, std::size_t size) {
  errno = 0;
  const std::size_t count = std::fread(data, 1, size, handle_->file);
  if (count < size && std::ferror(handle_->file) != 0) {
    throw FileError(CannotOpenFileText(path_, SystemReason(errno != 0 ? errno : EIO)));
  }
  return count;
}

}  // namespace quenmarch
