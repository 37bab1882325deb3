#pragma once

#include <stdexcept>

namespace quenmarch {

// A command line that asks for something the file cannot give (an unknown or
// repeated account, an empty account number). Nothing is written; exit status 2.
class UsageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace quenmarch
