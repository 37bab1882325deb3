/*
 * Accepts a name only if it leads to a file, not a folder, whose last write time, taken as local
 * time, has a year within a DOS date's range.
 */
#include <windows.h>

#include "document/existing_file.h"
#include "prefs/win32_text.h"

namespace quenmarch {

bool IsExistingFile(const std::string& fileName) {
  WIN32_FILE_ATTRIBUTE_DATA data{};
  if (!GetFileAttributesExW(WidePath(fileName).c_str(), GetFileExInfoStandard, &data)) return false;
  if ((data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) return false;
  FILETIME local{};
  if (!FileTimeToLocalFileTime(&data.ftLastWriteTime, &local)) return false;
  // The range by hand: Wine's FileTimeToDosDateTime accepts any year.
  SYSTEMTIME time{};
  if (!FileTimeToSystemTime(&local, &time)) return false;
  // A DOS date counts years from 1980 in seven bits, so 1980 + 127 = 2107 is the last.
  return time.wYear >= 1980 && time.wYear <= 2107;
}

}  // namespace quenmarch
