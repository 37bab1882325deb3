/*
 * Reads the local time from Win32, dropping the weekday and milliseconds SYSTEMTIME also carries.
 */
#include <windows.h>

#include "save/clock.h"

namespace quenmarch {

LocalDateTime SystemClock::Now() const {
  SYSTEMTIME local{};
  GetLocalTime(&local);
  return {local.wYear, local.wMonth, local.wDay, local.wHour, local.wMinute, local.wSecond};
}

}  // namespace quenmarch
