#include <cerrno>
#include <cstdio>

#include "prefs/file_error.h"
#include "prefs/file_reader.h"

namespace quenmarch {

struct FileReader::Handle {
  std::FILE* file;
  ~Handle() { std::fclose(file); }
};

FileReader::FileReader(const std::string& path) : path_(path) {
  errno = 0;
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) {
    throw FileError(CannotOpenFileText(path, SystemReason(errno != 0 ? errno : ENOENT)));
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
