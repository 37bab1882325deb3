/*
 * Derives the caption from the running program's path, asking with a larger buffer until the path
 * fits.
 */
#include "win32/application_title.h"

#include <windows.h>

#include "win32/wide_text.h"

namespace quenmarch::win32 {

std::string ApplicationTitleOf(std::wstring_view programFilePath) {
  std::wstring name(programFilePath.substr(programFilePath.find_last_of(L"\\/") + 1));
  name.resize(std::min(name.size(), name.find(L'.')));
  // The system's own case mapping, as it shows file names.
  if (name.size() > 1) CharLowerBuffW(name.data() + 1, static_cast<DWORD>(name.size() - 1));
  return Narrow(name);
}

std::string ApplicationTitle() {
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    // A path that does not fit returns the buffer's full size, so only a smaller length means a
    // whole path; 260 characters then become 520.
    if (length < path.size()) {
      path.resize(length);
      return ApplicationTitleOf(path);
    }
    path.resize(path.size() * 2);
  }
}

}  // namespace quenmarch::win32
