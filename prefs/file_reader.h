#pragma once

// A file opened for reading, closed when the object goes; one implementation per
// platform (POSIX; CreateFileW on Windows, so that paths are UTF-8 and a
// file held by another program is reported with the system's own reason).
// Failures throw FileError "Cannot open file ..."; anything but a regular file
// (a pipe, a device, a folder) is refused with "It is not a regular file" before
// a byte is read, and the open does not block.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace quenmarch {

class FileReader {
 public:
  explicit FileReader(const std::string& path);
  ~FileReader();
  FileReader(const FileReader&) = delete;
  FileReader& operator=(const FileReader&) = delete;

  // The file's size as far as the system can tell, else 0 (the reading then
  // grows). A folder can report an absurd size (ext4 gives the largest offset),
  // so a hint beyond 64 GiB is not trusted.
  std::size_t SizeHint();
  // Up to size bytes from the offset on; fewer only at the end of the file.
  // Calls may run on several threads at once (each reads where it is told).
  std::size_t ReadAt(std::uint64_t offset, char* data, std::size_t size) const;

 private:
  struct Handle;
  std::string path_;
  std::unique_ptr<Handle> handle_;
};

}  // namespace quenmarch
