#include "cli/account_list_text.h"

#include "prefs/preference_index.h"

namespace quenmarch {

std::string AccountListText(const PreferenceIndex& index) {
  const GroupIndex& accounts = index.AccountGroups();
  std::string text;
  PreferenceIndex::DetailTexts details;
  for (int row = 0; row < accounts.Count(); ++row) {
    const std::string& number = accounts.KeyAt(row);
    index.GetAccountDetails(number, details);
    text.append(number)
        .append(1, '\t')
        .append(details.serverName)
        .append(1, '\t')
        .append(details.hostName)
        .append(1, '\t')
        .append(details.identities)
        .append(1, '\n');
  }
  return text;
}

}  // namespace quenmarch
