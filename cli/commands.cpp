#include "cli/commands.h"

#include <optional>
#include <string>
#include <vector>

#include "cli/account_list_text.h"
#include "cli/command_output.h"
#include "cli/default_account_text.h"
#include "cli/exit_status.h"
#include "cli/json_output.h"
#include "cli/profile_choice.h"
#include "cli/save_or_show.h"
#include "cli/tsv_field.h"
#include "cli/unified_diff.h"
#include "prefs/account_findings.h"
#include "prefs/file_error.h"
#include "prefs/list_findings.h"
#include "prefs/preference_index.h"
#include "profiles/profile_discovery.h"
#include "save/backups.h"
#include "save/clock.h"
#include "save/file_paths.h"
#include "save/profile_guard.h"
#include "save/save_preferences.h"
#include "translation/translate.h"

namespace quenmarch {
namespace {

// A file without a single account is no profile (a wrong path): said so, as
// `order` says it, rather than listed as a clean one.
void LoadProfile(const std::string& prefsFileName, PreferenceIndex& index) {
  index.LoadPreferences(prefsFileName);
  if (index.HoldsNoAccounts()) throw SaveRefused(CannotSaveNoAccountsText(prefsFileName));
}

// Saves as the window does and prints the backup's name; with --dry-run prints
// what would change instead. An order already in place writes nothing.
int SaveAccountsOrShow(const Request& request, const std::vector<std::string>& keys,
                       const std::optional<std::string>& defaultKey, const CommandOutput& output) {
  const std::string& prefsFileName = request.prefsFileName;
  // Thunderbird applies user.js at every start, so the saved order or default
  // would not last; the window asks, a script is told and the save goes on.
  return SaveOrShow(
      request, AccountOrderRewrite(prefsFileName, keys, defaultKey),
      [&] { return UserJsSaveWarning(prefsFileName, defaultKey.has_value()); }, output);
}

std::vector<std::string> AccountNumbersOf(const PreferenceIndex& index) {
  std::vector<std::string> numbers;
  numbers.reserve(static_cast<std::size_t>(index.AccountGroups().Count()));
  for (int i = 0; i < index.AccountGroups().Count(); ++i) {
    numbers.push_back(index.AccountGroups().KeyAt(i));
  }
  return numbers;
}

int PruneBackupsOf(const Request& request, const CommandOutput& output) {
  const auto report = [&](const std::vector<std::string>& removed) {
    if (output.Json()) return output.Result(RemovedBackupsJson(request.prefsFileName, removed));
    std::string text;
    for (const std::string& path : removed) text += path + "\n";
    return output.Result(text);
  };
  try {
    return report(PruneBackups(request.prefsFileName, *request.pruneKeep)) ? kExitOk : kExitFailure;
  } catch (const PruneFailed& failed) {
    // What is gone is said before the failure, so nothing goes unreported.
    report(failed.Removed());
    throw;
  }
}

int CheckEveryProfile(const CommandOutput& output) {
  const std::vector<ThunderbirdProfile> profiles = FindThunderbirdProfiles();
  std::vector<CheckedProfile> checked;
  bool unreadable = false;
  bool findings = false;
  std::string text;
  for (const ThunderbirdProfile& profile : profiles) {
    CheckedProfile result{&profile, {}, {}, std::nullopt};
    try {
      PreferenceIndex index;
      index.LoadPreferences(profile.prefsFile);
      result.findings = FindProfileProblems(index);
      result.userJs = UserJsSettingsFor(profile.prefsFile);
    } catch (const FileError& e) {
      result.error = e.what();
      unreadable = true;
      // Named on standard error, and the other profiles still checked.
      if (!output.Json()) output.Error(kExitFailure, "file", e.what());
    }
    findings = findings || !result.findings.empty() || !result.userJs.empty();
    text += FindingLines(result.findings, result.userJs, TsvField(profile.name) + '\t');
    checked.push_back(std::move(result));
  }
  if (!output.Result(output.Json() ? CheckedProfilesJson(checked) : text)) return kExitFailure;
  if (unreadable) return kExitFailure;
  return findings ? kExitFindings : kExitOk;
}

}  // namespace

int ListAccounts(const Request& request, const CommandOutput& output) {
  PreferenceIndex index;
  LoadProfile(request.prefsFileName, index);
  // The list shows the file's order; Thunderbird will show the user.js one.
  for (const UserJsSetting& setting : UserJsSettingsFor(request.prefsFileName)) {
    if (setting.prefName == kAccountOrderKey) output.Warning("user-js", UserJsSettingText(setting));
  }
  const std::string text =
      output.Json() ? AccountListJson(request.prefsFileName, index) : AccountListText(index);
  return output.Result(text) ? kExitOk : kExitFailure;
}

int OrderAccounts(const Request& request, const CommandOutput& output) {
  const std::vector<std::string> items = SplitAccountNumbers(request.operand);
  // The loaded profile is let go before the save reads the file: a large one
  // would otherwise be held twice.
  const std::vector<std::string> keys = [&] {
    PreferenceIndex index;
    index.LoadPreferences(request.prefsFileName);
    // Before the numbers are looked up: no number can be right for such a file.
    if (index.HoldsNoAccounts()) {
      throw SaveRefused(CannotSaveNoAccountsText(request.prefsFileName));
    }
    const std::vector<std::string> numbers =
        AccountNumbersNamed(index, items, request.naming, request.prefsFileName);
    return ArrangeAccounts(index.AccountGroups(), numbers, request.prefsFileName);
  }();
  return SaveAccountsOrShow(request, keys, std::nullopt, output);
}

int CheckAccounts(const Request& request, const CommandOutput& output) {
  PreferenceIndex index;
  LoadProfile(request.prefsFileName, index);
  const std::vector<AccountFinding> findings = FindProfileProblems(index);
  const std::vector<UserJsSetting> userJs = UserJsSettingsFor(request.prefsFileName);
  const std::string text = output.Json() ? FindingsJson(request.prefsFileName, findings, userJs)
                                         : FindingLines(findings, userJs, "");
  if (!output.Result(text)) return kExitFailure;
  return findings.empty() && userJs.empty() ? kExitOk : kExitFindings;
}

int SetDefaultAccount(const Request& request, const CommandOutput& output) {
  PreferenceIndex index;
  index.LoadPreferences(request.prefsFileName);
  // The order as it is, every account in it: what the window saves unmoved.
  const std::vector<std::string> keys =
      ArrangeAccounts(index.AccountGroups(), {}, request.prefsFileName);
  const std::string number =
      AccountNumbersNamed(index, {request.operand}, request.naming, request.prefsFileName).front();
  const std::string key = DefaultAccountToSet(index, keys, number, request.prefsFileName);
  return SaveAccountsOrShow(request, keys, key, output);
}

// One line per backup, newest first: file name, time stamp, the account numbers
// in the order the backup holds them.
int ListBackupsOf(const Request& request, const CommandOutput& output) {
  if (request.pruneKeep) return PruneBackupsOf(request, output);
  const std::vector<BackupEntry> backups = ListBackups(request.prefsFileName);
  std::vector<std::optional<std::vector<std::string>>> accounts;
  accounts.reserve(backups.size());
  for (const BackupEntry& backup : backups) {
    try {
      PreferenceIndex index;
      index.LoadPreferences(backup.path);
      accounts.emplace_back(AccountNumbersOf(index));
    } catch (const FileError&) {
      accounts.emplace_back();  // unreadable now; still listed, so that it can be looked at
    }
  }
  if (output.Json()) {
    std::vector<ListedBackup> listed;
    for (std::size_t i = 0; i < backups.size(); ++i) {
      listed.push_back({&backups[i], accounts[i] ? &*accounts[i] : nullptr});
    }
    return output.Result(BackupListJson(request.prefsFileName, listed)) ? kExitOk : kExitFailure;
  }
  std::string text;
  for (std::size_t i = 0; i < backups.size(); ++i) {
    std::string order;
    if (!accounts[i]) order = "?";
    for (const std::string& number : accounts[i].value_or(std::vector<std::string>{})) {
      if (!order.empty()) order += ',';
      order += number;
    }
    text += TsvField(NameInFolder(backups[i].path)) + "\t" + backups[i].timeStamp + "\t" +
            TsvField(order) + "\n";
  }
  return output.Result(text) ? kExitOk : kExitFailure;
}

int RestoreFromBackup(const Request& request, const CommandOutput& output) {
  if (request.dryRun) {
    const RestorePreview preview = PreviewRestore(request.prefsFileName, request.operand);
    return output.Result(UnifiedDiff(preview.before, preview.after, request.prefsFileName))
               ? kExitOk
               : kExitFailure;
  }
  RefuseIfThunderbirdHoldsProfile(request.prefsFileName);
  const SystemClock clock;
  const std::string newBackup = RestoreBackup(request.prefsFileName, request.operand, clock);
  return ReportBackup(output, newBackup,
                      FormatText(Tr("Restored \"%1\" (backup of the replaced file \"%2\")"),
                                 {request.prefsFileName, newBackup}));
}

int ListProfiles(const Request& request, const CommandOutput& output) {
  if (request.checkProfiles) return CheckEveryProfile(output);
  const std::vector<ThunderbirdProfile> profiles = FindThunderbirdProfiles();
  const std::string text = output.Json() ? ProfileListJson(profiles) : ProfileListText(profiles);
  return output.Result(text) ? kExitOk : kExitFailure;
}

}  // namespace quenmarch
