#pragma once

// The --json output of quenmarch-cli: one JSON object per run, on one line,
// ended by LF. Every object carries "version" (kJsonVersion), which changes
// only when a field changes meaning or goes; new fields may come without it.
// Texts are the file's bytes; a byte that is not UTF-8 shows as U+FFFD.

#include <optional>
#include <string>
#include <vector>

#include "prefs/account_findings.h"
#include "save/profile_guard.h"

namespace quenmarch {

class PreferenceIndex;
struct AccountIdentities;
struct OutgoingServers;
struct BackupEntry;
struct ThunderbirdProfile;

inline constexpr int kJsonVersion = 1;

// {"version":1,"file":F,"accounts":[{"number","serverName","hostName","identities"}]}
std::string AccountListJson(const std::string& fileName, const PreferenceIndex& index);

// {"version":1,"file":F,"findings":[{"account","code","text"}]}; a finding about
// an identity or an outgoing server has "identity" or "server" (its number) in
// place of "account"; a pref that user.js sets adds {"account":"","code":"user-js",
// "text","userJs","pref","value"}, the value as Thunderbird takes it.
std::string FindingsJson(const std::string& fileName, const std::vector<AccountFinding>& findings,
                         const std::vector<UserJsSetting>& userJs);

// {"version":1,"file":F,"account":N,"identities":[{"number","fullName","address",
// "default"}]}: in From-list order; the first is the default.
std::string IdentityListJson(const std::string& fileName, const AccountIdentities& list);

// {"version":1,"file":F,"servers":[{"number","hostName","userName","default"}]}
std::string OutgoingListJson(const std::string& fileName, const OutgoingServers& servers);

// {"version":1,"profiles":[{"name","folder","prefsFile","default","running"}]}
std::string ProfileListJson(const std::vector<ThunderbirdProfile>& profiles);

// A backup and the account numbers it holds in its order; null when it cannot
// be read now.
struct ListedBackup {
  const BackupEntry* entry = nullptr;
  const std::vector<std::string>* accounts = nullptr;
};
// {"version":1,"file":F,"backups":[{"name","path","timeStamp","number","size","accounts"}]}
std::string BackupListJson(const std::string& fileName, const std::vector<ListedBackup>& backups);

// {"version":1,"file":F,"removed":[paths]}
std::string RemovedBackupsJson(const std::string& fileName,
                               const std::vector<std::string>& removed);

// One profile of `profiles --check`: its findings, or why it could not be read.
struct CheckedProfile {
  const ThunderbirdProfile* profile = nullptr;
  std::vector<AccountFinding> findings;
  std::vector<UserJsSetting> userJs;
  std::optional<std::string> error;  // the message when prefs.js could not be read
};
// {"version":1,"profiles":[{"name","prefsFile","findings":[...]} or {...,"error":E}]}
std::string CheckedProfilesJson(const std::vector<CheckedProfile>& profiles);

// On standard error: {"version":1,"error":{"status":S,"code":C,"message":M}};
// and {"version":1,KIND:{"code":C,"message":M}}, KIND "warning" or "notice".
std::string ErrorJson(int status, const std::string& code, const std::string& message);
std::string NoticeJson(const std::string& kind, const std::string& code,
                       const std::string& message);

}  // namespace quenmarch
