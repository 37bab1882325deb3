/*
 * Renders a time as zero-padded fields, largest unit first, so text order follows time order.
 */
#include "save/clock.h"

#include <cstdio>

namespace quenmarch {

std::string FormatTimeStamp(const LocalDateTime& time) {
  char text[64];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d_%02d-%02d-%02d", time.year, time.month, time.day,
                time.hour, time.minute, time.second);
  return text;
}

}  // namespace quenmarch
