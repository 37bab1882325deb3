/*
 * Redirects the process's HKEY_CURRENT_USER to a key named by process id and a counter, so
 * sandboxes in parallel or successive tests don't share one.
 */
#include "tests/win32/registry_sandbox.h"

#include <atomic>
#include <stdexcept>

#include "regtools/last_file.h"

namespace quenmarch::test {

RegistrySandbox::RegistrySandbox() {
  static std::atomic<int> counter{0};
  path_ = L"Software\\QuenmarchTests\\" + std::to_wstring(GetCurrentProcessId()) + L"-" +
          std::to_wstring(counter++);
  if (RegCreateKeyExW(HKEY_CURRENT_USER, path_.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                      &key_, nullptr) != ERROR_SUCCESS ||
      RegOverridePredefKey(HKEY_CURRENT_USER, key_) != ERROR_SUCCESS) {
    throw std::runtime_error("cannot make a registry sandbox");
  }
}

RegistrySandbox::~RegistrySandbox() {
  // The redirection ends first: while it lasts, path_ would be looked up inside the sandbox key
  // itself and the real key would stay behind.
  RegOverridePredefKey(HKEY_CURRENT_USER, nullptr);
  RegCloseKey(key_);
  RegDeleteTreeW(HKEY_CURRENT_USER, path_.c_str());
}

std::string RegistrySandbox::LastFile() const {
  std::string value = "<none>";
  ReadLastFile(value);
  return value;
}

}  // namespace quenmarch::test
