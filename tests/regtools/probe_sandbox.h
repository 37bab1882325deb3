#pragma once

namespace quenmarch {

// How a test's child program finds the test's store: off Windows through
// QUENMARCH_REGISTRY, which it inherits; on Windows the registry redirection of
// HKEY_CURRENT_USER is the test process's own, so the child redirects itself
// onto the key named in this variable.
inline constexpr char kStoreSandboxVariable[] = "REGTOOLS_SANDBOX_KEY";

// False when the sandbox is named but cannot be entered.
bool EnterStoreSandbox();

}  // namespace quenmarch
