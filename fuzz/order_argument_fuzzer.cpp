// The order argument of quenmarch-cli: any bytes split into account numbers and
// arranged over a profile's accounts. A bad argument is a usage error, never a
// crash; a good one gives every account exactly once, the named ones first.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "cli/requested_order.h"
#include "cli/usage_error.h"
#include "fuzz/scratch_folder.h"
#include "prefs/group_index.h"
#include "prefs/text_list.h"

using namespace quenmarch;

namespace {

const GroupIndex& Accounts() {
  static const GroupIndex accounts = [] {
    GroupIndex index;
    for (const char* key : {"1", "2", "3", "10", "Work", "\xC3\xA9t\xC3\xA9"}) {
      index.AddOwnedLine(index.RowFor(key), std::string("user_pref(\"mail.account.account") + key +
                                                ".server\", \"server1\");");
    }
    return index;
  }();
  return accounts;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view argument(reinterpret_cast<const char*>(data), size);
  const GroupIndex& accounts = Accounts();
  std::vector<std::string> arranged;
  std::vector<std::string> numbers;
  try {
    numbers = SplitAccountNumbers(argument);
    arranged = ArrangeAccounts(accounts, numbers, "prefs.js");
  } catch (const UsageError&) {
    return 0;
  }
  if (numbers.size() > arranged.size()) fuzz::Fail("more numbers than accounts arranged");
  if (arranged.size() != static_cast<std::size_t>(accounts.Count())) {
    fuzz::Fail("arranged order misses or repeats accounts");
  }
  std::vector<bool> seen(arranged.size(), false);
  for (std::size_t i = 0; i < arranged.size(); ++i) {
    const int row = accounts.IndexOf(arranged[i]);
    if (row < 0 || accounts.KeyAt(row) != arranged[i]) fuzz::Fail("arranged an unknown key");
    if (seen[static_cast<std::size_t>(row)]) fuzz::Fail("arranged an account twice");
    seen[static_cast<std::size_t>(row)] = true;
    if (i < numbers.size() && !EqualsIgnoringAsciiCase(numbers[i], arranged[i])) {
      fuzz::Fail("named account not in its place");
    }
  }
  return 0;
}
