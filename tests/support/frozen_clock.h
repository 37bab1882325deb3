#pragma once

#include "save/clock.h"

namespace quenmarch::test {

// A clock stopped at one moment, so a test knows the backup's name.
class FrozenClock final : public Clock {
 public:
  explicit FrozenClock(LocalDateTime time) : time_(time) {}
  LocalDateTime Now() const override { return time_; }

 private:
  LocalDateTime time_;
};

}  // namespace quenmarch::test
