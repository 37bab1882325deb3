#include "cli/account_list_text.h"

#include "prefs/preference_index.h"

namespace quenmarch {

std::string AccountListText(const PreferenceIndex& index) {
  const GroupIndex& accounts = index.AccountGroups();
  std::string text;
  for (int row = 0; row < accounts.Count(); ++row) {
    const std::string& number = accounts.KeyAt(row);
    text.append(number)
        .append(1, '\t')
        .append(index.GetAccountServerName(number))
        .append(1, '\t')
        .append(index.GetAccountServerHost(number))
        .append(1, '\t')
        .append(index.GetAccountIdentities(number))
        .append(1, '\n');
  }
  return text;
}

}  // namespace quenmarch
