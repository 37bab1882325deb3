/*
 * Decides from one stat call whether a path names a regular file with an acceptable modification
 * year.
 */
#include <sys/stat.h>

#include <ctime>

#include "document/existing_file.h"

namespace quenmarch {

bool IsExistingFile(const std::string& fileName) {
  struct stat status {};
  // stat follows links, so a dangling one is refused.
  if (stat(fileName.c_str(), &status) != 0 || !S_ISREG(status.st_mode)) return false;
  std::tm local{};
  if (localtime_r(&status.st_mtime, &local) == nullptr) return false;
  const int year = local.tm_year + 1900;
  return year >= 1980 && year <= 2107;
}

}  // namespace quenmarch
