#pragma once

#include <optional>
#include <string>

namespace quenmarch::test {

// Sets (or, given no value, unsets) an environment variable and puts the old
// value back when the object goes; programs started meanwhile inherit it.
class ScopedEnvironment {
 public:
  ScopedEnvironment(std::string name, const std::optional<std::string>& value);
  ScopedEnvironment(const ScopedEnvironment&) = delete;
  ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;
  ~ScopedEnvironment();

 private:
  std::string name_;
  std::optional<std::string> old_;
};

}  // namespace quenmarch::test
