#pragma once

#include <functional>

#include "app/zorMisc.h"

namespace quenmarch {

// Finds a function by name in a loaded library; nullptr when it is missing.
using FunctionLookup = std::function<void*(void* library, const char* name)>;

// The binding rules, apart from the platform's loader: the handle is stored, then
// the three functions are looked up in order, each through the handle as it is at
// that moment. A missing function clears the handle, so the look-ups after it find
// nothing, while slots filled before stay filled. An error raised by a look-up
// clears the handle and is swallowed.
void BindSecurityFunctions(SecurityBindingTable& bindings, void* library,
                           const FunctionLookup& lookup);

// Loads the platform's security library and binds it; does nothing where the
// platform has none (every build but Windows).
void BindPlatformSecurityLibrary(SecurityBindingTable& bindings);

}  // namespace quenmarch
