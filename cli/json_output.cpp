/*
 * Turns lists, findings, backups and messages into the JSON text of one run. The public functions
 * follow one path: Versioned starts the object, the function appends its fields, and Dump makes
 * the line. Objects keep the order in which keys are added, so moving an assignment changes the
 * output. Nothing is printed here and no state is kept between calls; the caller gets a finished
 * string.
 */
#include "cli/json_output.h"

#include <nlohmann/json.hpp>

#include "cli/default_account_text.h"
#include "prefs/account_findings.h"
#include "prefs/ordered_lists.h"
#include "prefs/preference_index.h"
#include "profiles/profile_discovery.h"
#include "save/backups.h"
#include "save/file_paths.h"

namespace quenmarch {
namespace {

// Keys in the order they are documented.
using Json = nlohmann::ordered_json;

std::string Dump(const Json& object) {
  // The file's bytes need not be UTF-8 (Thunderbird writes \u escapes, but any
  // editor may not): such a byte is replaced rather than failing the whole run.
  return object.dump(-1, ' ', false, Json::error_handler_t::replace) + "\n";
}

// Callers add their own fields to this object afterwards, which is what makes "version" the first
// key of the output.
Json Versioned() { return Json{{"version", kJsonVersion}}; }

// Shared by the check of one file and the check of several profiles, so a finding has the same
// shape in both. Account findings come first, then the user.js settings; when both lists are empty
// the result is [] and not null, because it starts as an array.
Json FindingsOf(const std::vector<AccountFinding>& found,
                const std::vector<UserJsSetting>& userJs) {
  Json findings = Json::array();
  for (const AccountFinding& finding : found) {
    // The number under the name of what it counts: "account", "identity", "server".
    findings.push_back({{std::string(FindingSubjectName(finding.code)), finding.accountNumber},
                        {"code", std::string(FindingCodeName(finding.code))},
                        {"text", finding.text}});
  }
  // These entries carry the file name, pref and value as separate fields too, so a reader need not
  // parse them out of the text.
  for (const UserJsSetting& setting : userJs) {
    findings.push_back({{"account", ""},
                        {"code", std::string(kUserJsCode)},
                        {"text", UserJsSettingText(setting)},
                        {"userJs", setting.userJsFileName},
                        {"pref", setting.prefName},
                        {"value", setting.value}});
  }
  return findings;
}

}  // namespace

std::string AccountListJson(const std::string& fileName, const PreferenceIndex& index) {
  Json accounts = Json::array();
  // One object is passed to the call for each row; its texts are copied into the array before the
  // next row is read.
  PreferenceIndex::DetailTexts details;
  for (int row = 0; row < index.AccountGroups().Count(); ++row) {
    index.GetAccountDetailsAt(row, details);
    accounts.push_back({{"number", index.AccountGroups().KeyAt(row)},
                        {"serverName", details.serverName},
                        {"hostName", details.hostName},
                        {"identities", details.identities}});
  }
  Json object = Versioned();
  object["file"] = fileName;
  object["accounts"] = std::move(accounts);
  return Dump(object);
}

std::string FindingsJson(const std::string& fileName, const std::vector<AccountFinding>& findings,
                         const std::vector<UserJsSetting>& userJs) {
  Json object = Versioned();
  object["file"] = fileName;
  object["findings"] = FindingsOf(findings, userJs);
  return Dump(object);
}

std::string IdentityListJson(const std::string& fileName, const AccountIdentities& list) {
  Json identities = Json::array();
  for (const IdentityItem& item : list.items) {
    // The element is built before push_back adds it, so the array is still empty for the first
    // identity only. Items 3 and 1 give "default" true for 3 and false for 1.
    identities.push_back({{"number", item.number},
                          {"fullName", item.fullName},
                          {"address", item.address},
                          {"default", identities.empty()}});
  }
  Json object = Versioned();
  object["file"] = fileName;
  object["account"] = list.accountNumber;
  object["identities"] = std::move(identities);
  return Dump(object);
}

std::string OutgoingListJson(const std::string& fileName, const OutgoingServers& servers) {
  // Comparing an empty optional with an index is false, so without a position no server is marked.
  // With position 1 of three servers the flags come out false, true, false.
  const std::optional<std::size_t> shownDefault = OutgoingDefaultPosition(servers);
  Json list = Json::array();
  for (std::size_t i = 0; i < servers.listed.size(); ++i) {
    const OutgoingServer& server = servers.listed[i];
    list.push_back({{"number", server.number},
                    {"hostName", server.hostName},
                    {"userName", server.userName},
                    {"default", shownDefault == i}});
  }
  Json object = Versioned();
  object["file"] = fileName;
  object["servers"] = std::move(list);
  return Dump(object);
}

// No profiles gives "profiles":[], so a reader can loop over the field without testing for null.
std::string ProfileListJson(const std::vector<ThunderbirdProfile>& profiles) {
  Json list = Json::array();
  for (const ThunderbirdProfile& profile : profiles) {
    list.push_back({{"name", profile.name},
                    {"folder", profile.folder},
                    {"prefsFile", profile.prefsFile},
                    {"default", profile.isDefault},
                    {"running", profile.running}});
  }
  Json object = Versioned();
  object["profiles"] = std::move(list);
  return Dump(object);
}

std::string BackupListJson(const std::string& fileName, const std::vector<ListedBackup>& backups) {
  Json list = Json::array();
  for (const ListedBackup& backup : backups) {
    // The entry pointer is followed unchecked and must be set by the caller; only the accounts
    // pointer may be null.
    const BackupEntry& entry = *backup.entry;
    Json item{{"name", NameInFolder(entry.path)},
              {"path", entry.path},
              {"timeStamp", entry.timeStamp},
              {"number", entry.number},
              {"size", entry.size}};
    // A null pointer becomes JSON null, while a backup that was read but holds no accounts becomes
    // [], which keeps the two cases apart. Both branches are wrapped in Json because the
    // conditional needs one common type.
    item["accounts"] = backup.accounts != nullptr ? Json(*backup.accounts) : Json(nullptr);
    list.push_back(std::move(item));
  }
  Json object = Versioned();
  object["file"] = fileName;
  object["backups"] = std::move(list);
  return Dump(object);
}

std::string RemovedBackupsJson(const std::string& fileName,
                               const std::vector<std::string>& removed) {
  Json object = Versioned();
  object["file"] = fileName;
  // The vector converts to an array of strings; when nothing was removed the field is still there
  // as [].
  object["removed"] = removed;
  return Dump(object);
}

std::string CheckedProfilesJson(const std::vector<CheckedProfile>& profiles) {
  Json list = Json::array();
  for (const CheckedProfile& checked : profiles) {
    Json item{{"name", checked.profile->name}, {"prefsFile", checked.profile->prefsFile}};
    // Each profile gets exactly one of the two keys. A profile that was read without findings
    // still has "findings":[], so a missing key means an error and not a good result. Findings
    // stored beside an error are not written.
    if (checked.error) {
      item["error"] = *checked.error;
    } else {
      item["findings"] = FindingsOf(checked.findings, checked.userJs);
    }
    list.push_back(std::move(item));
  }
  Json object = Versioned();
  object["profiles"] = std::move(list);
  return Dump(object);
}

std::string ErrorJson(int status, const std::string& code, const std::string& message) {
  Json object = Versioned();
  object["error"] = {{"status", status}, {"code", code}, {"message", message}};
  return Dump(object);
}

std::string NoticeJson(const std::string& kind, const std::string& code,
                       const std::string& message) {
  Json object = Versioned();
  // The kind becomes the key itself, so it must differ from "version", whose value it would
  // otherwise replace.
  object[kind] = {{"code", code}, {"message", message}};
  return Dump(object);
}

}  // namespace quenmarch
