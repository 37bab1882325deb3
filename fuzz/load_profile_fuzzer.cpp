// Any bytes loaded as a profile: every account's, server's and identity's
// details resolved, and the order line built from the loaded order.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/scratch_folder.h"
#include "prefs/pref_line.h"
#include "prefs/preference_index.h"
#include "prefs/text_list.h"
#include "save/account_order.h"
#include "save/save_preferences.h"

using namespace quenmarch;

// Loads one input, resolves everything in it, then takes the order through a written line and
// back, comparing the result with what went in.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  // LoadPreferences reads from a path, so the bytes go into a file first.
  const std::string path = fuzz::WriteScratchFile("prefs.js", bytes);

  PreferenceIndex index;
  index.LoadPreferences(path);

  std::vector<std::string> order;
  const GroupIndex& accounts = index.AccountGroups();
  for (int row = 0; row < accounts.Count(); ++row) {
    const std::string& number = accounts.KeyAt(row);
    // KeyAt and IndexOf must undo each other. Two rows with one number would fail here, since
    // IndexOf can name only one of them.
    if (accounts.IndexOf(number) != row) fuzz::Fail("account key found at another row");
    // Only that these calls come back matters; whatever they return for broken input is accepted.
    static_cast<void>(index.GetAccountServerName(number));
    static_cast<void>(index.GetAccountServerHost(number));
    static_cast<void>(index.GetAccountIdentities(number));
    order.push_back(number);
  }
  // Going through the server groups themselves also reaches servers that no account refers to; the
  // identities below are treated alike.
  for (int row = 0; row < index.ServerGroups().Count(); ++row) {
    static_cast<void>(index.GetServerName(index.ServerGroups().KeyAt(row)));
    static_cast<void>(index.GetServerHost(index.ServerGroups().KeyAt(row)));
  }
  for (int row = 0; row < index.IdentityGroups().Count(); ++row) {
    static_cast<void>(index.GetIdentity(index.IdentityGroups().KeyAt(row)));
  }

  // An order the Save would write must read back as that order.
  if (FindUnwritableAccount(order) != nullptr) return 0;
  const std::string line = AccountOrderLine(BuildAccountOrderText(order));
  const auto entry = ParsePrefLine(line);
  if (!entry || entry->key != kAccountOrderKey) fuzz::Fail("order line does not parse: " + line);
  // An empty order has no items to compare, so the value itself must be empty.
  if (order.empty()) {
    if (!entry->value.empty()) fuzz::Fail("empty order gives a value: " + line);
    return 0;
  }
  const TextList items = SplitDelimited(entry->value);
  if (items.size() != order.size()) fuzz::Fail("order line has other items: " + line);
  for (std::size_t i = 0; i < items.size(); ++i) {
    // The order holds bare numbers while the line holds whole names: 2, 1 must come back as
    // account2, account1, in that order.
    if (items[i] != "account" + order[i]) fuzz::Fail("order line names other accounts: " + line);
  }
  return 0;
}
