#pragma once

#include <netinet/in.h>
#include <sys/types.h>

#include <optional>
#include <string_view>

namespace quenmarch {

// What the target of a profile's "lock" link says: "IP:+PID", where the "+"
// marks that Thunderbird holds the fcntl lock on .parentlock as well (it is
// absent on file systems without fcntl locks).
struct LockLinkTarget {
  in_addr address;
  pid_t pid;
  bool withFcntlLock;
};

// The parsed target, or null when it does not read as an IPv4 address, a
// colon, an optional "+" and a positive process number.
std::optional<LockLinkTarget> ParseLockLink(std::string_view target);

}  // namespace quenmarch
