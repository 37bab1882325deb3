#pragma once

// Windows only: the two system calls that put a new file in place, behind a seam
// so that a test can give the errors the system cannot be made to give.

#include <windows.h>

namespace quenmarch {

struct ReplaceCalls {
  BOOL(WINAPI* replaceFile)
  (LPCWSTR replaced, LPCWSTR replacement, LPCWSTR backup, DWORD flags, LPVOID exclude,
   LPVOID reserved) = &ReplaceFileW;
  BOOL(WINAPI* moveFile)(LPCWSTR existing, LPCWSTR target, DWORD flags) = &MoveFileExW;
};

// The calls the one-step replace makes; the system's own unless a test set others.
ReplaceCalls& CurrentReplaceCalls();

}  // namespace quenmarch
