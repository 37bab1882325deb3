/*
 * Opens the key named in the environment and makes it this process's HKEY_CURRENT_USER; with no
 * name set, it succeeds without redirecting.
 */
#include <windows.h>

#include "probe_sandbox.h"

namespace quenmarch {

bool EnterStoreSandbox() {
  char name[512];
  const DWORD length = GetEnvironmentVariableA(kStoreSandboxVariable, name, sizeof name);
  if (length == 0) return true;
  // A name too long for the buffer was not copied.
  if (length >= sizeof name) return false;
  HKEY key = nullptr;
  if (RegOpenKeyExA(HKEY_CURRENT_USER, name, 0, KEY_ALL_ACCESS, &key) != ERROR_SUCCESS) {
    return false;
  }
  // The redirection keeps its own reference to the key.
  const bool redirected = RegOverridePredefKey(HKEY_CURRENT_USER, key) == ERROR_SUCCESS;
  RegCloseKey(key);
  return redirected;
}

}  // namespace quenmarch
