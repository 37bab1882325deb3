/*
 * Lists a folder's regular files by a wildcard search, and throws FileError when the search cannot
 * start or breaks off early.
 */
#include <windows.h>

#include "prefs/file_error.h"
#include "prefs/win32_text.h"
#include "save/folder_files.h"

namespace quenmarch {

std::vector<FolderFile> RegularFilesIn(const std::string& folder) {
  const std::wstring pattern = WidePath(folder) + L"\\*";
  WIN32_FIND_DATAW found{};
  const HANDLE search =
      FindFirstFileExW(pattern.c_str(), FindExInfoBasic, &found, FindExSearchNameMatch, nullptr, 0);
  if (search == INVALID_HANDLE_VALUE) {
    throw FileError(CannotOpenFileText(folder, WindowsReason(GetLastError())));
  }
  std::vector<FolderFile> files;
  do {
    // A link (a reparse point) is not a backup the program wrote.
    if ((found.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)) != 0) {
      continue;
    }
    // The size comes as two 32-bit halves: high 1 and low 5 give 4294967301. The cast must come
    // before the shift, which would not fit in 32 bits.
    const std::uintmax_t size =
        (static_cast<std::uintmax_t>(found.nFileSizeHigh) << 32U) | found.nFileSizeLow;
    files.push_back({Utf8Path(found.cFileName), size});
  } while (FindNextFileW(search, &found));
  // Read before FindClose, which may change it. Only ERROR_NO_MORE_FILES means that the list is
  // complete.
  const DWORD error = GetLastError();
  FindClose(search);
  if (error != ERROR_NO_MORE_FILES) {
    throw FileError(CannotOpenFileText(folder, WindowsReason(error)));
  }
  return files;
}

}  // namespace quenmarch
