/*
 * Remembers a variable's earlier value as an optional, so that one that was unset is removed again
 * rather than left empty.
 */
#include "tests/support/scoped_environment.h"

#include <stdlib.h>

#include <utility>

namespace quenmarch::test {
namespace {

void Put(const std::string& name, const std::optional<std::string>& value) {
  if (value) {
    ::setenv(name.c_str(), value->c_str(), 1);
  } else {
    ::unsetenv(name.c_str());
  }
}

}  // namespace

ScopedEnvironment::ScopedEnvironment(std::string name, const std::optional<std::string>& value)
    : name_(std::move(name)) {
  // Copied before Put, whose setenv may overwrite getenv's text.
  if (const char* old = ::getenv(name_.c_str())) old_ = old;
  Put(name_, value);
}

ScopedEnvironment::~ScopedEnvironment() { Put(name_, old_); }

}  // namespace quenmarch::test
