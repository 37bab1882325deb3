#include "prefs/path_text.h"
#include "prefs/win32_text.h"

namespace quenmarch {

// Through the system's conversion, which never throws: a byte that is not
// UTF-8 becomes U+FFFD and names no file, where the library's own would throw.
std::filesystem::path PathFromUtf8(const std::string& text) { return {WidePath(text)}; }

std::string Utf8FromPath(const std::filesystem::path& path) { return Utf8Path(path.native()); }

}  // namespace quenmarch
