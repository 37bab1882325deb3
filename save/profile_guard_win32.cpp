#include <windows.h>

#include "prefs/win32_text.h"
#include "save/file_paths.h"
#include "save/profile_guard.h"

namespace quenmarch {

// A running Thunderbird keeps parent.lock open without sharing; the file itself
// stays after it ends. So only an exclusive open that meets a sharing violation
// means the profile is held. The file is opened, never created or changed.
bool ThunderbirdHoldsProfile(const std::string& profileFolder) {
  const std::wstring path = WidePath(FileInFolder(profileFolder, "parent.lock"));
  const HANDLE handle = CreateFileW(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return GetLastError() == ERROR_SHARING_VIOLATION;
  CloseHandle(handle);
  return false;
}

}  // namespace quenmarch
