/*
 * Lists or reorders the identities of one account, or the outgoing servers of a profile. A listing
 * loads the file and prints JSON or tab-separated lines. An ordering splits the requested numbers,
 * loads the file, turns the numbers into list keys, has an OrderedListEditor put those first, and
 * passes a rewrite to SaveOrShow. The loaded index is gone by then, so what the rewrite needs must
 * be in the editor or in a local declared outside the inner block. An unknown account or number, a
 * repeated number or an empty list throws UsageError before SaveOrShow is reached.
 */
#include "cli/list_order_commands.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cli/command_output.h"
#include "cli/commands.h"
#include "cli/exit_status.h"
#include "cli/json_output.h"
#include "cli/requested_order.h"
#include "cli/save_or_show.h"
#include "cli/tsv_field.h"
#include "cli/usage_error.h"
#include "editor/ordered_list_editor.h"
#include "prefs/ordered_lists.h"
#include "prefs/preference_index.h"
#include "prefs/text_list.h"
#include "save/profile_guard.h"
#include "save/save_list_order.h"
#include "save/save_preferences.h"
#include "translation/translate.h"

namespace quenmarch {
namespace {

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

// Turns a failed lookup into a UsageError, so callers can use the list without testing its found
// flag. An account that exists but has no identities passes: the listing then prints no lines, and
// the ordering refuses it with a message of its own.
AccountIdentities IdentitiesOf(const PreferenceIndex& index, const std::string& prefsFileName,
                               const std::string& accountNumber) {
  AccountIdentities list = AccountIdentityList(index, accountNumber);
  if (!list.found) throw UsageError(AccountNotInFileText(accountNumber, prefsFileName));
  return list;
}

// The keys of the entries the numbers name, in the order given. Numbers are
// found ignoring ASCII case, as account numbers are.
std::vector<std::string> KeysNamed(const std::vector<ListEntry>& entries,
                                   const std::vector<std::string>& numbers, std::string_view word,
                                   const std::function<std::string(const std::string&)>& notOne) {
  std::vector<std::string> keys;
  for (const std::string& number : numbers) {
    std::optional<std::string> key;
    for (const ListEntry& entry : entries) {
      if (EqualsIgnoringAsciiCase(NumberOfListKey(entry.key, word), number)) key = entry.key;
    }
    // The caller supplies the message because identities and servers word it differently.
    if (!key) throw UsageError(notOne(number));
    // Repeats are compared by the key they resolved to, not by the typed text, so two spellings of
    // one number that differ only in case are refused as well. The whole request fails; the second
    // mention is not dropped silently.
    for (const std::string& placed : keys) {
      if (placed == *key) {
        throw UsageError(FormatText(Tr("\"%1\" is named more than once."), {number}));
      }
    }
    keys.push_back(*key);
  }
  return keys;
}

// A repeat is saved once: Thunderbird would list that entry twice.
std::vector<ListEntry> DistinctEntries(const std::vector<std::string>& keys) {
  std::vector<ListEntry> entries;
  // The key fills both members of the entry, since the code here reads back only the key.
  for (const std::string& key : DistinctKeys(keys)) entries.push_back({key, key});
  return entries;
}

// Read when the save comes to warn, not before.
std::function<std::string()> UserJsWarning(const std::string& prefsFileName,
                                           std::vector<std::string_view> prefNames) {
  // The file name is captured by reference and the pref names are views, so the strings behind
  // them must outlive the returned function. Callers pass the request's own string and names that
  // last until SaveOrShow returns.
  return [&prefsFileName, prefNames = std::move(prefNames)] {
    return UserJsListSaveWarning(prefsFileName, prefNames);
  };
}

int ListIdentities(const Request& request, const CommandOutput& output) {
  const PreferenceIndex index = LoadProfile(request.prefsFileName);
  const AccountIdentities list = IdentitiesOf(index, request.prefsFileName, request.operand);
  // In both formats a false from Result becomes kExitFailure, so the exit status tells a script
  // that the listing did not get out.
  if (output.Json()) {
    return output.Result(IdentityListJson(request.prefsFileName, list)) ? kExitOk : kExitFailure;
  }
  std::string text;
  for (const IdentityItem& item : list.items) {
    text += TsvField(item.number) + '\t' + TsvField(item.fullName) + '\t' + TsvField(item.address) +
            '\n';
  }
  return output.Result(text) ? kExitOk : kExitFailure;
}

int OrderIdentities(const Request& request, const CommandOutput& output) {
  const std::string& prefsFileName = request.prefsFileName;
  // The operand is dereferenced without a test: this function must be called only when the request
  // has one, which ListOrOrderIdentities ensures.
  const std::vector<std::string> requested =
      SplitNumbers(*request.optionalOperand, NumberKind::kIdentity);
  // These two outlive the block below and carry its outcome to the save.
  std::string account;
  OrderedListEditor editor;
  {
    // Let go before the save reads the file: a large one would be held twice.
    const PreferenceIndex index = LoadProfileToSave(prefsFileName);
    const AccountIdentities list = IdentitiesOf(index, prefsFileName, request.operand);
    // The number as the list reports it, not the operand as typed, goes into the pref key and the
    // rewrite.
    account = list.accountNumber;
    if (list.items.empty()) {
      throw UsageError(FormatText(Tr("Account \"%1\" has no identities in \"%2\"."),
                                  {request.operand, prefsFileName}));
    }
    std::vector<std::string> keys;
    for (const IdentityItem& item : list.items) keys.push_back(item.key);
    const std::vector<ListEntry> entries = DistinctEntries(keys);
    // The editor needs the full list before PlaceFirst can move anything in it. With identities 1,
    // 2, 3 and a request for 3,1 the order becomes 3, 1, 2. Under kFirst the head of the list is
    // the default, so identity 3 becomes the default too and no separate value is saved.
    editor.Load(entries, DefaultRule::kFirst);
    editor.PlaceFirst(KeysNamed(entries, requested, kIdentityWord, [&](const std::string& number) {
      // TRANSLATORS: %2 is the account's key as the preferences spell it, as account1.
      return FormatText(Tr("\"%1\" is not an identity of %2 in \"%3\"."),
                        {number, "account" + account, prefsFileName});
    }));
  }
  // Kept in a named local because the warning holds only a view of it; a temporary would be gone
  // when the warning is built.
  const std::string key = IdentitiesKeyOf(account);
  return SaveOrShow(request, IdentityOrderRewrite(prefsFileName, account, editor.OrderToSave()),
                    UserJsWarning(prefsFileName, {key}), output);
}

int ListOutgoing(const Request& request, const CommandOutput& output) {
  const PreferenceIndex index = LoadProfile(request.prefsFileName);
  // Servers are parsed from the bytes the index holds, so the index has to stay alive during this
  // call.
  const OutgoingServers servers = LoadOutgoingServers(index.Bytes());
  if (output.Json()) {
    return output.Result(OutgoingListJson(request.prefsFileName, servers)) ? kExitOk : kExitFailure;
  }
  const std::optional<std::size_t> shownDefault = OutgoingDefaultPosition(servers);
  std::string text;
  for (std::size_t i = 0; i < servers.listed.size(); ++i) {
    const OutgoingServer& server = servers.listed[i];
    // The last TAB is written for every server, so each line has four columns even where the
    // default mark is empty.
    text += TsvField(server.number) + '\t' + TsvField(server.hostName) + '\t' +
            TsvField(server.userName) + '\t' + (shownDefault == i ? "default" : "") + '\n';
  }
  return output.Result(text) ? kExitOk : kExitFailure;
}

int OrderOutgoing(const Request& request, const CommandOutput& output) {
  const std::string& prefsFileName = request.prefsFileName;
  // As with identities, the operand must be present; ListOrOrderOutgoing calls this only when it
  // is.
  const std::vector<std::string> requested =
      SplitNumbers(*request.optionalOperand, NumberKind::kServer);
  OrderedListEditor editor;
  {
    const PreferenceIndex index = LoadProfileToSave(prefsFileName);
    const OutgoingServers servers = LoadOutgoingServers(index.Bytes());
    if (servers.listed.empty()) {
      throw UsageError(FormatText(Tr("\"%1\" lists no outgoing servers."), {prefsFileName}));
    }
    std::vector<std::string> keys;
    for (const OutgoingServer& server : servers.listed) keys.push_back(server.key);
    const std::vector<ListEntry> entries = DistinctEntries(keys);
    // Unlike identities, servers have their default stored as a value of its own. It is loaded
    // with the list and read back through DefaultToSave, so the position in the order alone does
    // not decide it.
    editor.Load(entries, DefaultRule::kNamed, servers.storedDefault);
    editor.PlaceFirst(KeysNamed(entries, requested, kOutgoingWord, [&](const std::string& number) {
      return FormatText(Tr("\"%1\" is not an outgoing server in \"%2\"."), {number, prefsFileName});
    }));
  }
  // The rewrite takes both the order and the default, which is why the user.js warning is given
  // two pref names where identities need one.
  return SaveOrShow(
      request, OutgoingOrderRewrite(prefsFileName, editor.OrderToSave(), editor.DefaultToSave()),
      UserJsWarning(prefsFileName, {kOutgoingListKey, kOutgoingDefaultKey}), output);
}

}  // namespace

// The presence of the operand decides, not its content: an empty NUMBERS that was given still goes
// to the ordering branch.
int ListOrOrderIdentities(const Request& request, const CommandOutput& output) {
  return request.optionalOperand ? OrderIdentities(request, output)
                                 : ListIdentities(request, output);
}

int ListOrOrderOutgoing(const Request& request, const CommandOutput& output) {
  return request.optionalOperand ? OrderOutgoing(request, output) : ListOutgoing(request, output);
}

}  // namespace quenmarch
