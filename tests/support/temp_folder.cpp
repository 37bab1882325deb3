/*
 * Makes a folder under a random name for a test, hands out UTF-8 paths into it and deletes it at
 * the end. ReadBytes and WriteBytes open files in binary mode, so that line ends reach a test
 * unchanged on Windows too.
 */
#include "tests/support/temp_folder.h"

#include <algorithm>
#include <fstream>
#include <random>
#include <stdexcept>

#include "prefs/path_text.h"

namespace quenmarch::test {

TempFolder::TempFolder() {
  namespace fs = std::filesystem;
  const fs::path base = fs::temp_directory_path();
  std::random_device seed;
  std::mt19937_64 random(seed());
  // create_directory is false when the name is taken: try another.
  for (int attempt = 0; attempt < 100 && path_.empty(); ++attempt) {
    fs::path candidate = base / ("quenmarch-test-" + std::to_string(random()));
    if (fs::create_directory(candidate)) path_ = std::move(candidate);
  }
  if (path_.empty()) throw std::runtime_error("cannot make a temporary folder");
  // Replaces whatever mode the umask left with 0755: others may enter and read, only the owner may
  // write.
  fs::permissions(path_, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                             fs::perms::others_read | fs::perms::others_exec);
}

TempFolder::~TempFolder() {
  // The overload with an error code keeps a failed removal from throwing out of the destructor.
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

std::string TempFolder::File(const std::string& name) const {
  return Utf8FromPath(path_ / PathFromUtf8(name));
}

std::vector<std::string> TempFolder::Names() const {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(path_)) {
    names.push_back(Utf8FromPath(entry.path().filename()));
  }
  // A directory iterator promises no order, so tests could not compare the names unsorted.
  std::sort(names.begin(), names.end());
  return names;
}

std::string ReadBytes(const std::string& path) {
  std::ifstream in(PathFromUtf8(path), std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path);
  // Chunks, not stream iterators, which GCC's null-dereference check flags at -O3.
  std::string bytes;
  char chunk[65536];
  // The last short read fails but still has bytes: 70000 bytes come as 65536, then 4464 with the
  // stream failed.
  while (in.read(chunk, sizeof chunk) || in.gcount() > 0) {
    bytes.append(chunk, static_cast<std::size_t>(in.gcount()));
  }
  if (in.bad()) throw std::runtime_error("cannot read " + path);
  return bytes;
}

void WriteBytes(const std::string& path, const std::string& bytes) {
  std::ofstream out(PathFromUtf8(path), std::ios::binary | std::ios::trunc);
  out << bytes;
  // Closing flushes, so a write that fails only then still shows in the check below.
  out.close();
  if (!out) throw std::runtime_error("cannot write " + path);
}

}  // namespace quenmarch::test
