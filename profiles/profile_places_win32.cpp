#include <windows.h>

#include "prefs/win32_text.h"
#include "profiles/profile_places.h"

namespace quenmarch {
namespace {

// The value as UTF-8, read wide: getenv gives it in the ANSI code page, where
// "C:\Users\Иван" becomes "C:\Users\????".
std::string Environment(const char* name) {
  const std::wstring wideName = WidePath(name);
  std::wstring value;
  DWORD size = GetEnvironmentVariableW(wideName.c_str(), nullptr, 0);
  while (size > 0) {
    value.resize(size);
    const DWORD written = GetEnvironmentVariableW(wideName.c_str(), value.data(), size);
    if (written < size) {
      value.resize(written);
      return Utf8Path(value);
    }
    size = written;  // it grew meanwhile
  }
  return {};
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
