#include <cstdlib>

#include "profiles/profile_places.h"

namespace quenmarch {
namespace {

// The narrow value in the ANSI code page, as the program's narrow file names are.
std::string Environment(const char* name) {
  const char* value = std::getenv(name);
  return value == nullptr ? std::string() : std::string(value);
}

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

// "C:\..." or a UNC name "\\server\share\...".
bool IsAbsolute(const std::string& path) {
  if (path.size() >= 3 && path[1] == ':' && IsSeparator(path[2])) return true;
  return path.size() >= 2 && IsSeparator(path[0]) && IsSeparator(path[1]);
}

}  // namespace

std::vector<std::string> ThunderbirdHomeFolders() {
  const std::string chosen = Environment(kThunderbirdHomeVariable);
  if (!chosen.empty()) return {chosen};
  const std::string appData = Environment("APPDATA");
  if (appData.empty()) return {};
  return {(IsSeparator(appData.back()) ? appData : appData + "\\") + "Thunderbird"};
}

std::string ResolveProfilePath(const std::string& homeFolder, const std::string& path,
                               bool isRelative) {
  if (path.empty()) return {};
  if (!isRelative) return IsAbsolute(path) ? path : std::string();
  // Relative paths are written with "/"; Windows takes either separator.
  std::string relative = path;
  for (char& c : relative) {
    if (c == '/') c = '\\';
  }
  if (homeFolder.empty() || IsSeparator(homeFolder.back())) return homeFolder + relative;
  return homeFolder + "\\" + relative;
}

}  // namespace quenmarch
