/*
 * Formats account findings as tab-separated lines, and decides which account key may be stored as
 * the default. The second job works in steps: it looks the number up in the index, simulates a
 * load of the order about to be saved, then tests the server type, and throws UsageError at the
 * first step that fails. The two functions share no state.
 */
#include "cli/default_account_text.h"

#include "cli/requested_order.h"
#include "cli/tsv_field.h"
#include "cli/usage_error.h"
#include "prefs/account_findings.h"
#include "prefs/preference_index.h"
#include "save/save_preferences.h"

namespace quenmarch {

std::string FindingLines(const std::vector<AccountFinding>& findings,
                         const std::vector<UserJsSetting>& userJs, const std::string& prefix) {
  std::string text;
  for (const auto& finding : findings) {
    text += prefix + TsvField(finding.accountNumber) + '\t' +
            std::string(FindingCodeName(finding.code)) + '\t' + TsvField(finding.text) + '\n';
  }
  // The TAB right after the prefix leaves the account number field empty but present, so the code
  // and text stay in the same columns as above.
  for (const UserJsSetting& setting : userJs) {
    text += prefix + '\t' + std::string(kUserJsCode) + '\t' + TsvField(UserJsSettingText(setting)) +
            '\n';
  }
  return text;
}

std::string DefaultAccountToSet(const PreferenceIndex& index,
                                const std::vector<std::string>& orderToSave,
                                const std::string& number, const std::string& fileName) {
  const GroupIndex& accounts = index.AccountGroups();
  const int row = FindAccountRow(accounts, number);
  if (row < 0) throw UsageError("Account \"" + number + "\" is not in \"" + fileName + "\".");
  // The stored spelling is what gets compared with the skipped accounts and returned; the messages
  // repeat the number as it was typed.
  const std::string& key = accounts.KeyAt(row);
  // What Thunderbird will load from the order this save writes.
  const LoadedAccounts loaded =
      LoadAccountsAsThunderbird(index, BuildAccountOrderText(orderToSave));
  for (const auto& skipped : loaded.skipped) {
    if (skipped.accountNumber == key) {
      throw UsageError("Account \"" + number + "\" cannot be the default: " + skipped.text);
    }
  }
  const std::string type = AccountServerOf(index, key).serverType;
  if (!ServerTypeCanBeDefault(type)) {
    // A server without a type was refused above: Thunderbird does not load it.
    throw UsageError("Account \"" + number + "\" cannot be the default: its server type is \"" +
                     type +
                     "\", and Thunderbird makes only a mail account the default, not Local "
                     "Folders, news, feeds or chat.");
  }
  return key;
}

}  // namespace quenmarch
