// The target of a profile's "lock" link, any bytes: parsed or refused, never a
// crash, exactly as a plain reading of the rule parses it (four decimal parts
// of 0 to 255 without leading zeros, a colon, an optional "+", a process number
// from 1 to the largest pid_t, digits only); a parsed target reads the same when
// written back in the form Thunderbird writes.

#include <arpa/inet.h>

#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/scratch_folder.h"
#include "save/lock_link.h"

using namespace quenmarch;

namespace {

// Digits only, at least one, at most the value given; null otherwise.
std::optional<std::uint64_t> Number(std::string_view text, std::uint64_t most) {
  if (text.empty()) return std::nullopt;
  std::uint64_t value = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + static_cast<std::uint64_t>(c - '0');
    if (value > most) return std::nullopt;
  }
  return value;
}

// The rule read plainly, one character class at a time.
struct Reference {
  std::uint32_t address = 0;  // in the order the text gives the parts
  std::uint64_t pid = 0;
  bool plus = false;
};
std::optional<Reference> ReadPlainly(std::string_view target) {
  const std::size_t colon = target.rfind(':');
  if (colon == std::string_view::npos) return std::nullopt;
  Reference read;
  const std::string_view address = target.substr(0, colon);
  std::vector<std::string_view> parts;
  for (std::size_t start = 0;;) {
    const std::size_t dot = address.find('.', start);
    parts.push_back(address.substr(start, dot - start));
    if (dot == std::string_view::npos) break;
    start = dot + 1;
  }
  if (parts.size() != 4) return std::nullopt;
  for (const std::string_view digits : parts) {
    const auto value = Number(digits, 255);
    if (!value || (digits.size() > 1 && digits[0] == '0')) return std::nullopt;
    read.address = read.address << 8 | static_cast<std::uint32_t>(*value);
  }
  std::string_view pid = target.substr(colon + 1);
  if (!pid.empty() && pid[0] == '+') {
    read.plus = true;
    pid.remove_prefix(1);
  }
  const auto number = Number(pid, static_cast<std::uint64_t>(std::numeric_limits<pid_t>::max()));
  if (!number || *number == 0) return std::nullopt;
  read.pid = *number;
  return read;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view target(reinterpret_cast<const char*>(data), size);
  const auto parsed = ParseLockLink(target);
  const auto reference = ReadPlainly(target);
  if (parsed.has_value() != reference.has_value()) {
    fuzz::Fail(std::string(parsed ? "parsed" : "refused") +
               " against the rule: " + std::string(target));
  }
  if (!parsed) return 0;
  if (ntohl(parsed->address.s_addr) != reference->address ||
      static_cast<std::uint64_t>(parsed->pid) != reference->pid ||
      parsed->withFcntlLock != reference->plus) {
    fuzz::Fail("read otherwise than the rule: " + std::string(target));
  }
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
