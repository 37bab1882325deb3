#include "cli/list_order_commands.h"

#include <cerrno>
#include <optional>
#include <ostream>
#include <string_view>

#include "cli/profile_choice.h"
#include "cli/requested_order.h"
#include "cli/run_cli.h"
#include "cli/usage_error.h"
#include "editor/ordered_list_editor.h"
#include "prefs/file_error.h"
#include "prefs/ordered_lists.h"
#include "prefs/preference_index.h"
#include "prefs/text_list.h"
#include "profiles/profile_discovery.h"
#include "profiles/profile_places.h"
#include "save/clock.h"
#include "save/profile_guard.h"
#include "save/save_list_order.h"
#include "save/save_preferences.h"

namespace quenmarch {
namespace {

constexpr std::string_view kProgramName = "quenmarch-cli";

// Written at once and flushed, so that a full disk or a closed pipe is
// reported. The system's reason, or null when it was written.
std::optional<std::string> WriteAll(std::ostream& out, std::string_view text) {
  errno = 0;
  out.write(text.data(), static_cast<std::streamsize>(text.size()));
  out.flush();
  if (out) return std::nullopt;
  return errno != 0 ? SystemReason(errno) : std::string();
}

void PrintLine(std::ostream& err, const std::string& message) {
  err << kProgramName << ": " << ErrorBoxText(message) << '\n';
}

int PrintList(std::ostream& out, std::ostream& err, const std::string& text) {
  const auto failure = WriteAll(out, text);
  if (!failure) return kExitOk;
  PrintLine(err, "Cannot write to standard output." + (failure->empty() ? "" : " " + *failure));
  return kExitFailure;
}

PreferenceIndex LoadProfile(const std::string& prefsFileName) {
  PreferenceIndex index;
  index.LoadPreferences(prefsFileName);
  return index;
}

// Before the numbers are looked up: no number can be right for such a file.
PreferenceIndex LoadProfileToSave(const std::string& prefsFileName) {
  PreferenceIndex index = LoadProfile(prefsFileName);
  if (index.HoldsNoAccounts()) throw SaveRefused(CannotSaveNoAccountsText(prefsFileName));
  return index;
}

AccountIdentities IdentitiesOf(const PreferenceIndex& index, const std::string& prefsFileName,
                               const std::string& accountNumber) {
  AccountIdentities list = AccountIdentityList(index, accountNumber);
  if (!list.found) {
    throw UsageError("Account \"" + accountNumber + "\" is not in \"" + prefsFileName + "\".");
  }
  return list;
}

// The keys of the entries the numbers name, in the order given. Numbers are
// found ignoring ASCII case, as account numbers are.
std::vector<std::string> KeysNamed(const std::vector<ListEntry>& entries,
                                   const std::vector<std::string>& numbers, std::string_view word,
                                   const std::string& what) {
  std::vector<std::string> keys;
  for (const std::string& number : numbers) {
    std::optional<std::string> key;
    for (const ListEntry& entry : entries) {
      if (EqualsIgnoringAsciiCase(NumberOfListKey(entry.key, word), number)) key = entry.key;
    }
    if (!key) throw UsageError("\"" + number + "\" is not " + what + ".");
    for (const std::string& placed : keys) {
      if (placed == *key) throw UsageError("\"" + number + "\" is named more than once.");
    }
    keys.push_back(*key);
  }
  return keys;
}

// Warns about user.js, saves through `save`, prints the backup's name.
template <typename Save>
int SaveAndReport(const std::string& prefsFileName, std::string_view key,
                  const std::vector<std::string_view>& userJsKeys, Save&& save, std::ostream& out,
                  std::ostream& err) {
  // No warning about user.js when the save would be refused anyway.
  RefuseIfThunderbirdHoldsProfile(prefsFileName);
  const std::string userJs = UserJsOverridingAnyOf(prefsFileName, userJsKeys);
  if (!userJs.empty()) {
    err << kProgramName << ": warning: " << UserJsOverridesListText(userJs, key) << '\n';
  }
  const SystemClock clock;
  const std::string backupFileName = save(clock);
  const auto failure = WriteAll(out, backupFileName + "\n");
  if (!failure) return kExitOk;
  PrintLine(err, "Saved \"" + prefsFileName + "\" (backup \"" + backupFileName +
                     "\"), but cannot write to standard output." +
                     (failure->empty() ? "" : " " + *failure));
  return kExitSavedUnreported;
}

}  // namespace

ListCommandWords ResolveListCommandWords(bool profileGiven, const std::string& profileName,
                                         const std::vector<std::string>& words,
                                         std::size_t required, std::size_t allowed) {
  ListCommandWords resolved;
  std::size_t first = 0;
  if (profileGiven) {
    if (words.size() > allowed) {
      throw UsageError("Give PREFS or --profile, not both.");
    }
    resolved.prefsFileName = PrefsFileOfProfile(FindThunderbirdProfiles(), profileName);
  } else {
    if (words.empty()) throw UsageError("PREFS or --profile is required.");
    resolved.prefsFileName = words[0];
    first = 1;
  }
  resolved.rest.assign(words.begin() + static_cast<std::ptrdiff_t>(first), words.end());
  if (resolved.rest.size() < required) throw UsageError("ACCOUNT is required.");
  return resolved;
}

int ListIdentities(const std::string& prefsFileName, const std::string& accountNumber,
                   std::ostream& out, std::ostream& err) {
  const PreferenceIndex index = LoadProfile(prefsFileName);
  std::string text;
  for (const IdentityItem& item : IdentitiesOf(index, prefsFileName, accountNumber).items) {
    text += item.number + '\t' + item.fullName + '\t' + item.address + '\n';
  }
  return PrintList(out, err, text);
}

int OrderIdentities(const std::string& prefsFileName, const std::string& accountNumber,
                    const std::string& numbers, std::ostream& out, std::ostream& err) {
  const std::vector<std::string> requested = SplitNumbers(numbers, "identity");
  std::string account;
  OrderedListEditor editor;
  {
    const PreferenceIndex index = LoadProfileToSave(prefsFileName);
    const AccountIdentities list = IdentitiesOf(index, prefsFileName, accountNumber);
    account = list.accountNumber;
    if (list.items.empty()) {
      throw UsageError("Account \"" + accountNumber + "\" has no identities in \"" + prefsFileName +
                       "\".");
    }
    std::vector<ListEntry> entries;
    std::vector<std::string> keys;
    for (const IdentityItem& item : list.items) keys.push_back(item.key);
    // A repeat is saved once: Thunderbird would list that identity twice.
    for (const std::string& key : DistinctKeys(keys)) entries.push_back({key, key});
    editor.Load(entries, DefaultRule::kFirst);
    editor.PlaceFirst(
        KeysNamed(entries, requested, kIdentityWord,
                  "an identity of account" + account + " in \"" + prefsFileName + "\""));
  }
  const std::string key = IdentitiesKeyOf(account);
  return SaveAndReport(
      prefsFileName, key, {key},
      [&](const Clock& clock) {
        return SaveIdentityOrder(prefsFileName, account, editor.OrderToSave(), clock);
      },
      out, err);
}

int ListOutgoing(const std::string& prefsFileName, std::ostream& out, std::ostream& err) {
  const PreferenceIndex index = LoadProfile(prefsFileName);
  const OutgoingServers servers = LoadOutgoingServers(index.Bytes());
  const std::string defaultKey = EffectiveOutgoingDefault(servers);
  std::string text;
  bool defaultShown = false;
  for (const OutgoingServer& server : servers.listed) {
    const bool isDefault = !defaultShown && server.key == defaultKey;
    defaultShown = defaultShown || isDefault;
    text += server.number + '\t' + server.hostName + '\t' + server.userName + '\t' +
            (isDefault ? "default" : "") + '\n';
  }
  return PrintList(out, err, text);
}

int OrderOutgoing(const std::string& prefsFileName, const std::string& numbers, std::ostream& out,
                  std::ostream& err) {
  const std::vector<std::string> requested = SplitNumbers(numbers, "server");
  OrderedListEditor editor;
  {
    const PreferenceIndex index = LoadProfileToSave(prefsFileName);
    const OutgoingServers servers = LoadOutgoingServers(index.Bytes());
    if (servers.listed.empty()) {
      throw UsageError("\"" + prefsFileName + "\" lists no outgoing servers.");
    }
    std::vector<std::string> keys;
    for (const OutgoingServer& server : servers.listed) keys.push_back(server.key);
    std::vector<ListEntry> entries;
    for (const std::string& key : DistinctKeys(keys)) entries.push_back({key, key});
    editor.Load(entries, DefaultRule::kNamed, servers.storedDefault);
    editor.PlaceFirst(KeysNamed(entries, requested, kOutgoingWord,
                                "an outgoing server in \"" + prefsFileName + "\""));
  }
  return SaveAndReport(
      prefsFileName, kOutgoingListKey, {kOutgoingListKey, kOutgoingDefaultKey},
      [&](const Clock& clock) {
        return SaveOutgoingOrder(prefsFileName, editor.OrderToSave(), editor.DefaultToSave(),
                                 clock);
      },
      out, err);
}

}  // namespace quenmarch
