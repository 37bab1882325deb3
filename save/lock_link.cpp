/*
 * Takes a lock link's text apart at its last colon, and gives null as soon as one part does not
 * parse.
 */
#include "save/lock_link.h"

#include <arpa/inet.h>

#include <charconv>
#include <string>

namespace quenmarch {

std::optional<LockLinkTarget> ParseLockLink(std::string_view target) {
  const std::size_t colon = target.rfind(':');
  if (colon == std::string_view::npos) return std::nullopt;
  LockLinkTarget parsed{};
  const std::string address(target.substr(0, colon));
  // inet_pton would stop at a NUL and take the bytes before it for the whole.
  if (address.find('\0') != std::string::npos ||
      inet_pton(AF_INET, address.c_str(), &parsed.address) != 1) {
    return std::nullopt;
  }
  const char* first = target.data() + colon + 1;
  const char* last = target.data() + target.size();
  if (first != last && *first == '+') {
    parsed.withFcntlLock = true;
    ++first;
  }
  long pid = 0;
  const auto [end, error] = std::from_chars(first, last, pid);
  // The number must use up the rest: "12x" stops early and an empty rest is an error.
  if (error != std::errc() || end != last || pid <= 0) return std::nullopt;
  parsed.pid = static_cast<pid_t>(pid);
  // A number too large for pid_t changes in the cast and is refused, not taken for another
  // process.
  if (parsed.pid != pid) return std::nullopt;
  return parsed;
}

}  // namespace quenmarch
