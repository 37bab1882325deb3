/*
 * Gives the fuzz targets one folder per process with helpers to write and read files in it, and
 * one way to stop on a finding. The folder belongs to a static object whose destructor removes it
 * at normal exit.
 */
#include "fuzz/scratch_folder.h"

#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace quenmarch::fuzz {
namespace {

class Folder {
 public:
  Folder() {
    // The process number keeps fuzz processes running side by side out of each other's files.
    path_ = std::filesystem::temp_directory_path() / ("quenmarch-fuzz-" + std::to_string(getpid()));
    std::filesystem::create_directories(path_);
  }
  ~Folder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  Folder(const Folder&) = delete;
  Folder& operator=(const Folder&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

}  // namespace

const std::filesystem::path& ScratchFolder() {
  static const Folder folder;
  return folder.path();
}

std::string WriteScratchFile(const std::string& name, std::string_view bytes) {
  const std::string path = (ScratchFolder() / name).string();
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  out.close();
  // Checked after close, because buffered bytes may only fail to reach the disk then.
  if (!out) throw std::runtime_error("cannot write " + path);
  return path;
}

std::string ReadWholeFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) throw std::runtime_error("cannot read " + path);
  return bytes;
}

void Fail(const std::string& what) {
  std::fprintf(stderr, "FINDING: %s\n", what.c_str());
  // abort runs no static destructors, so the scratch folder remains after a finding.
  std::abort();
}

}  // namespace quenmarch::fuzz
