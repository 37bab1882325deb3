/*
 * Tells whether a name leads to a file, not a folder, whose last write time also converts to a DOS
 * date.
 */
#include "win32/existing_file.h"

#include <windows.h>

#include "win32/wide_text.h"

namespace quenmarch::win32 {

bool IsExistingFile(const std::string& fileName) {
  WIN32_FILE_ATTRIBUTE_DATA data{};
  if (!GetFileAttributesExW(Widen(fileName).c_str(), GetFileExInfoStandard, &data)) return false;
  if ((data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) return false;
  FILETIME local{};
  if (!FileTimeToLocalFileTime(&data.ftLastWriteTime, &local)) return false;
  WORD dosDate = 0;
  WORD dosTime = 0;
  // DOS dates start at 1980; an earlier time gives false.
  return FileTimeToDosDateTime(&local, &dosDate, &dosTime) != 0;
}

}  // namespace quenmarch::win32
