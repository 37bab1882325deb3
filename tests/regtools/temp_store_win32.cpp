/*
 * Points this process's HKEY_CURRENT_USER at a newly made key for the length of a test. Setting up
 * and taking down run in opposite order, because the sandbox's name only means the right key while
 * the root is the real one.
 */
#include "temp_store_win32.h"

#include <atomic>
#include <stdexcept>
#include <string>

#include "probe_sandbox.h"

namespace quenmarch {

namespace {

std::string FreshKeyName() {
  static std::atomic<int> counter{0};
  // Process 1234 gets "1234-0", then "1234-1": the process id keeps test programs running side by
  // side apart, the counter the tests within one.
  return "Software\\Quenmarch tests\\" + std::to_string(GetCurrentProcessId()) + "-" +
         std::to_string(counter++);
}

}  // namespace

StoreSandbox::StoreSandbox() : name_(FreshKeyName()) {
  if (RegCreateKeyExA(HKEY_CURRENT_USER, name_.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                      KEY_ALL_ACCESS, nullptr, &key_, nullptr) != ERROR_SUCCESS ||
      RegOverridePredefKey(HKEY_CURRENT_USER, key_) != ERROR_SUCCESS) {
    throw std::runtime_error("cannot make the registry sandbox " + name_);
  }
  SetEnvironmentVariableA(kStoreSandboxVariable, name_.c_str());
}

StoreSandbox::~StoreSandbox() {
  SetEnvironmentVariableA(kStoreSandboxVariable, nullptr);
  // Lifted before the delete: name_ counts from the real root, and under the redirection it would
  // be looked up inside the sandbox itself.
  RegOverridePredefKey(HKEY_CURRENT_USER, nullptr);
  RegCloseKey(key_);
  RegDeleteTreeA(HKEY_CURRENT_USER, name_.c_str());
}

TempStoreTest::TempStoreTest() : sandbox_(std::make_unique<StoreSandbox>()) {}
TempStoreTest::~TempStoreTest() = default;
void TempStoreTest::ExpectStoreIntact() const {}

}  // namespace quenmarch
