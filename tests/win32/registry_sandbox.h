#pragma once

#include <windows.h>

#include <string>

namespace quenmarch::test {

// While it lives, HKEY_CURRENT_USER of this process is a fresh, empty key, so
// a test never reads or writes the user's own settings; the key goes with it.
class RegistrySandbox {
 public:
  RegistrySandbox();
  ~RegistrySandbox();
  RegistrySandbox(const RegistrySandbox&) = delete;
  RegistrySandbox& operator=(const RegistrySandbox&) = delete;

  // The string value under the settings key, or "<none>" when there is none.
  std::string LastFile() const;

 private:
  std::wstring path_;
  HKEY key_ = nullptr;
};

}  // namespace quenmarch::test
