/*
 * Finds the user's home folder and resolves Path= values by the Unix rule that an absolute path
 * starts with "/".
 */
#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <memory>

#include "profiles/home_folder.h"
#include "profiles/profile_places.h"
#include "save/file_paths.h"

namespace quenmarch {

std::string HomeFolder() {
  const char* home = std::getenv("HOME");
  if (home != nullptr && *home != '\0') return home;
  // No HOME (a service, a stripped environment): the password database.
  long size = sysconf(_SC_GETPW_R_SIZE_MAX);
  // sysconf gives -1 when the system names no limit.
  if (size <= 0) size = 16384;
  const auto buffer = std::make_unique<char[]>(static_cast<std::size_t>(size));
  passwd entry{};
  passwd* found = nullptr;
  // A user without an entry is no error: the call returns 0 and leaves `found` null, so both are
  // checked.
  if (getpwuid_r(getuid(), &entry, buffer.get(), static_cast<std::size_t>(size), &found) != 0 ||
      found == nullptr || found->pw_dir == nullptr) {
    return {};
  }
  // pw_dir points into `buffer`; the returned string copies it before the buffer is freed.
  return found->pw_dir;
}

std::string ResolveProfilePath(const std::string& homeFolder, const std::string& path,
                               bool isRelative) {
  if (path.empty()) return {};
  if (isRelative) return FileInFolder(homeFolder, path);
  return path.front() == '/' ? path : std::string();
}

}  // namespace quenmarch
