#include "cli/commands.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "cli/account_list_text.h"
#include "cli/command_output.h"
#include "cli/default_account_text.h"
#include "cli/exit_status.h"
#include "cli/profile_choice.h"
#include "cli/requested_order.h"
#include "prefs/file_error.h"
#include "prefs/preference_index.h"
#include "profiles/profile_discovery.h"
#include "save/backups.h"
#include "save/clock.h"
#include "save/profile_guard.h"
#include "save/save_preferences.h"

namespace quenmarch {
namespace {

// Prints the name of the backup a change made. The file is saved: a script must
// not take a failure to print it for a failed save and retry.
int ReportBackup(const CommandOutput& output, const std::string& backupFileName,
                 const std::string& doneText) {
  const auto failure = output.Write(backupFileName + "\n");
  if (!failure) return kExitOk;
  std::string message = doneText + ", but cannot write to standard output.";
  if (!failure->empty()) message += " " + *failure;
  output.Message(message);
  return kExitSavedUnreported;
}

// Saves as the window does and prints the backup's name.
int SaveWithWarnings(const std::string& prefsFileName, const std::vector<std::string>& keys,
                     const std::optional<std::string>& defaultKey, const CommandOutput& output) {
  // No warning about user.js when the save would be refused anyway.
  RefuseIfThunderbirdHoldsProfile(prefsFileName);
  // Thunderbird applies user.js at every start, so the saved order would not last;
  // the window asks, a script is told and the save goes on.
  const std::string userJs = UserJsOverridingOrder(prefsFileName);
  if (!userJs.empty()) output.Warning(UserJsOverridesText(userJs));

  const SystemClock clock;
  const std::string backupFileName = SavePreferences(prefsFileName, keys, defaultKey, clock);
  return ReportBackup(output, backupFileName,
                      "Saved \"" + prefsFileName + "\" (backup \"" + backupFileName + "\")");
}

}  // namespace

int ListAccounts(const Request& request, const CommandOutput& output) {
  PreferenceIndex index;
  index.LoadPreferences(request.prefsFileName);
  return output.Result(AccountListText(index)) ? kExitOk : kExitFailure;
}

int OrderAccounts(const Request& request, const CommandOutput& output) {
  const std::vector<std::string> requested = SplitAccountNumbers(request.operand);
  // The loaded profile is let go before the save reads the file: a large one
  // would otherwise be held twice.
  const std::vector<std::string> keys = [&] {
    PreferenceIndex index;
    index.LoadPreferences(request.prefsFileName);
    // Before the numbers are looked up: no number can be right for such a file.
    if (index.HoldsNoAccounts()) {
      throw SaveRefused(CannotSaveNoAccountsText(request.prefsFileName));
    }
    return ArrangeAccounts(index.AccountGroups(), requested, request.prefsFileName);
  }();
  return SaveWithWarnings(request.prefsFileName, keys, std::nullopt, output);
}

int CheckAccounts(const Request& request, const CommandOutput& output) {
  PreferenceIndex index;
  index.LoadPreferences(request.prefsFileName);
  const std::string text = FindingsText(index);
  if (!output.Result(text)) return kExitFailure;
  return text.empty() ? kExitOk : kExitFindings;
}

int SetDefaultAccount(const Request& request, const CommandOutput& output) {
  PreferenceIndex index;
  index.LoadPreferences(request.prefsFileName);
  // The order as it is, every account in it: what the window saves unmoved.
  const std::vector<std::string> keys =
      ArrangeAccounts(index.AccountGroups(), {}, request.prefsFileName);
  const std::string key = DefaultAccountToSet(index, keys, request.operand, request.prefsFileName);
  return SaveWithWarnings(request.prefsFileName, keys, key, output);
}

// One line per backup, newest first: file name, time stamp, the account numbers
// in the order the backup holds them.
int ListBackupsOf(const Request& request, const CommandOutput& output) {
  std::string text;
  for (const BackupEntry& backup : ListBackups(request.prefsFileName)) {
    PreferenceIndex index;
    std::string order;
    try {
      index.LoadPreferences(backup.path);
      for (int i = 0; i < index.AccountGroups().Count(); ++i) {
        if (i > 0) order += ',';
        order += index.AccountGroups().KeyAt(i);
      }
    } catch (const FileError&) {
      order = "?";  // unreadable now; still listed, so that it can be looked at
    }
    text += std::filesystem::path(backup.path).filename().string() + "\t" + backup.timeStamp +
            "\t" + order + "\n";
  }
  return output.Result(text) ? kExitOk : kExitFailure;
}

int RestoreFromBackup(const Request& request, const CommandOutput& output) {
  RefuseIfThunderbirdHoldsProfile(request.prefsFileName);
  const SystemClock clock;
  const std::string newBackup = RestoreBackup(request.prefsFileName, request.operand, clock);
  return ReportBackup(output, newBackup,
                      "Restored \"" + request.prefsFileName + "\" (backup of the replaced file \"" +
                          newBackup + "\")");
}

int ListProfiles(const Request& /*request*/, const CommandOutput& output) {
  return output.Result(ProfileListText(FindThunderbirdProfiles())) ? kExitOk : kExitFailure;
}

}  // namespace quenmarch
