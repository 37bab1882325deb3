#pragma once

// The registry's sandbox (Windows builds).

#include <windows.h>

#include <string>

#include "temp_store.h"

namespace quenmarch {

// The real registry is shared and outlives the test: a fresh key below the real
// HKEY_CURRENT_USER stands in for HKEY_CURRENT_USER in this process while the
// sandbox lives (RegOverridePredefKey), and is deleted with all it holds at the
// end. Child programs find its name in REGTOOLS_SANDBOX_KEY.
class StoreSandbox {
 public:
  StoreSandbox();
  ~StoreSandbox();
  StoreSandbox(const StoreSandbox&) = delete;
  StoreSandbox& operator=(const StoreSandbox&) = delete;

  // The sandbox's key, below the real HKEY_CURRENT_USER.
  const std::string& KeyName() const { return name_; }

 private:
  std::string name_;
  HKEY key_ = nullptr;
};

}  // namespace quenmarch
