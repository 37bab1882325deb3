// Another program holding a file open, as Thunderbird holds parent.lock or an
// editor holds prefs.js:
//   file_holder <path> <sharing>   sharing: any of r, w, d (read, write, delete), or -
// Opens the file for reading and writing (creating it when missing), prints "y"
// and keeps it open until its standard input ends; prints "n" and exits 1 when
// the open fails.

#include <windows.h>

#include <string>

int wmain(int argc, wchar_t* argv[]) {
  if (argc != 3) return 2;
  DWORD sharing = 0;
  for (const wchar_t* c = argv[2]; *c != L'\0'; ++c) {
    if (*c == L'r') sharing |= FILE_SHARE_READ;
    if (*c == L'w') sharing |= FILE_SHARE_WRITE;
    if (*c == L'd') sharing |= FILE_SHARE_DELETE;
  }
  const HANDLE file = CreateFileW(argv[1], GENERIC_READ | GENERIC_WRITE, sharing, nullptr,
                                  OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  const HANDLE out = GetStdHandle(STD_OUTPUT_HANDLE);
  DWORD count = 0;
  const char status = file != INVALID_HANDLE_VALUE ? 'y' : 'n';
  WriteFile(out, &status, 1, &count, nullptr);
  if (file == INVALID_HANDLE_VALUE) return 1;
  char ignored = 0;
  while (ReadFile(GetStdHandle(STD_INPUT_HANDLE), &ignored, 1, &count, nullptr) && count > 0) {
  }
  CloseHandle(file);
  return 0;
}
