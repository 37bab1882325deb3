// The target of a profile's "lock" link, any bytes: parsed or refused, never a
// crash; a parsed target reads the same when written back in the form
// Thunderbird writes.

#include <arpa/inet.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz/scratch_folder.h"
#include "save/lock_link.h"

using namespace quenmarch;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view target(reinterpret_cast<const char*>(data), size);
  const auto parsed = ParseLockLink(target);
  if (!parsed) return 0;
  if (parsed->pid <= 0) fuzz::Fail("non-positive process number");

  char address[INET_ADDRSTRLEN];
  if (inet_ntop(AF_INET, &parsed->address, address, sizeof address) == nullptr) {
    fuzz::Fail("parsed address cannot be written");
  }
  const std::string written =
      std::string(address) + ":" + (parsed->withFcntlLock ? "+" : "") + std::to_string(parsed->pid);
  const auto again = ParseLockLink(written);
  if (!again || again->address.s_addr != parsed->address.s_addr || again->pid != parsed->pid ||
      again->withFcntlLock != parsed->withFcntlLock) {
    fuzz::Fail("written back, the target reads otherwise: " + written);
  }
  return 0;
}
