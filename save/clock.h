#pragma once

#include <string>

namespace quenmarch {

// A local wall-clock time, as the backup name records it.
struct LocalDateTime {
  int year = 0;
  int month = 0;  // 1 to 12
  int day = 0;    // 1 to 31
  int hour = 0;   // 0 to 23
  int minute = 0;
  int second = 0;
};

// Where "now" comes from, so that tests can freeze it.
class Clock {
 public:
  Clock() = default;
  Clock(const Clock&) = delete;
  Clock& operator=(const Clock&) = delete;
  virtual ~Clock() = default;
  virtual LocalDateTime Now() const = 0;
};

// The system's local time.
class SystemClock final : public Clock {
 public:
  LocalDateTime Now() const override;
};

// "yyyy-mm-dd_hh-nn-ss": 19 bytes, mm the month, nn the minutes.
std::string FormatTimeStamp(const LocalDateTime& time);

}  // namespace quenmarch
