#include <arpa/inet.h>
#include <fcntl.h>
#include <ifaddrs.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <optional>

#include "save/file_paths.h"
#include "save/lock_link.h"
#include "save/profile_guard.h"

namespace quenmarch {
namespace {

// A running Thunderbird keeps an fcntl write lock on .parentlock. F_GETLK asks
// without taking it, and works on a read-only descriptor; the file is never
// created or changed.
bool ParentLockHeld(const std::string& profileFolder) {
  const std::string path = FileInFolder(profileFolder, ".parentlock");
  const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return false;
  struct flock query {};
  query.l_type = F_WRLCK;
  query.l_whence = SEEK_SET;
  query.l_start = 0;
  query.l_len = 0;
  const bool held = fcntl(fd, F_GETLK, &query) == 0 && query.l_type != F_UNLCK;
  close(fd);
  return held;
}

bool IsThisHost(const in_addr& address) {
  // Thunderbird writes the address its host name resolves to, often 127.0.1.1.
  if ((ntohl(address.s_addr) >> 24) == 127) return true;
  ifaddrs* interfaces = nullptr;
  if (getifaddrs(&interfaces) != 0) return false;
  bool found = false;
  for (const ifaddrs* entry = interfaces; entry != nullptr && !found; entry = entry->ifa_next) {
    if (entry->ifa_addr == nullptr || entry->ifa_addr->sa_family != AF_INET) continue;
    // Copied out rather than cast: the list holds a sockaddr.
    sockaddr_in ipv4{};
    std::memcpy(&ipv4, entry->ifa_addr, sizeof ipv4);
    found = ipv4.sin_addr.s_addr == address.s_addr;
  }
  freeifaddrs(interfaces);
  return found;
}

// The "lock" symbolic link names the host and process that opened the profile.
// With "+" the fcntl lock on .parentlock is the whole truth (Thunderbird's rule):
// a link left behind by a quit or a kill stays, and its number may belong to
// another process later, or be 1 when Thunderbird ran in its own PID namespace.
// Without "+": a dead process on this host leaves a stale link that must not
// block; a link from another host (a profile on a network share) cannot be
// checked by its process number, so it counts as held. A link that does not read
// as "IP:PID" says nothing and does not block.
bool LockLinkHeld(const std::string& profileFolder) {
  const std::string path = FileInFolder(profileFolder, "lock");
  char buffer[256];
  const ssize_t length = readlink(path.c_str(), buffer, sizeof buffer);
  if (length <= 0 || static_cast<std::size_t>(length) >= sizeof buffer) return false;
  const auto target = ParseLockLink(std::string(buffer, static_cast<std::size_t>(length)));
  if (!target || target->withFcntlLock) return false;
  if (!IsThisHost(target->address)) return true;
  // EPERM means the process lives but belongs to someone else.
  return kill(target->pid, 0) == 0 || errno != ESRCH;
}

}  // namespace

bool ThunderbirdHoldsProfile(const std::string& profileFolder) {
  return ParentLockHeld(profileFolder) || LockLinkHeld(profileFolder);
}

}  // namespace quenmarch
