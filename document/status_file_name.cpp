/*
 * Cuts a path to its last part; without a slash it comes back whole.
 */
#include "document/status_file_name.h"

namespace quenmarch {

std::string NameOfFile(const std::string& path) {
  const std::size_t slash = path.find_last_of("/\\");
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace quenmarch
