#include "prefs/path_text.h"

namespace quenmarch {

// Here a path is the bytes of its name, whatever they are.
std::filesystem::path PathFromUtf8(const std::string& text) {
  return {std::u8string(text.begin(), text.end())};
}

std::string Utf8FromPath(const std::filesystem::path& path) { return path.native(); }

}  // namespace quenmarch
