/*
 * Reads the ordered lists of a profile, the identities of an account and the outgoing servers, and
 * joins each listed item with the details found under its key. Identities are looked up through
 * the groups of a PreferenceIndex, while outgoing servers are gathered in one pass over the raw
 * bytes. Items keep their listed order and their repeats, which DistinctKeys can remove. The
 * default outgoing server is worked out from the loaded result, without reading the bytes again.
 */
#include "prefs/ordered_lists.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

#include "prefs/pref_line.h"
#include "prefs/pref_syntax.h"
#include "prefs/preference_index.h"
#include "prefs/text_list.h"

namespace quenmarch {
namespace {

// At every comma; empty items dropped, and each item trimmed when asked.
std::vector<std::string> SplitAtCommas(std::string_view text, bool trim) {
  std::vector<std::string> items;
  std::size_t start = 0;
  // For "a,b" the starts are 0, 2 and then 4, which ends the loop. A text ending in a comma gives
  // one last empty item at start == size, dropped like the others.
  while (start <= text.size()) {
    const std::size_t comma = std::min(text.find(',', start), text.size());
    std::string_view item = text.substr(start, comma - start);
    // Trimming comes before the empty test, so an item of blanks alone is dropped when trimming
    // and kept otherwise.
    if (trim) item = TrimView(item);
    if (!item.empty()) items.emplace_back(item);
    start = comma + 1;
  }
  return items;
}

}  // namespace

// With the word "id", "id3" gives "3"; a key that does not start with the word comes back whole,
// so an unchanged length tells a caller that nothing was stripped.
std::string NumberOfListKey(std::string_view key, std::string_view word) {
  if (key.substr(0, word.size()) == word) return std::string(key.substr(word.size()));
  return std::string(key);
}

// Measured: Thunderbird trims the items of an .identities value.
std::vector<std::string> SplitIdentityKeys(std::string_view value) {
  return SplitAtCommas(value, true);
}

// Measured: Thunderbird does not trim the items of mail.smtpservers.
std::vector<std::string> SplitOutgoingKeys(std::string_view value) {
  return SplitAtCommas(value, false);
}

std::vector<std::string> DistinctKeys(const std::vector<std::string>& keys) {
  // The views point into `keys`, not into `distinct`, whose strings may move when it grows.
  std::unordered_set<std::string_view> seen;
  std::vector<std::string> distinct;
  for (const std::string& key : keys) {
    if (seen.insert(key).second) distinct.push_back(key);
  }
  return distinct;
}

std::string IdentitiesKeyOf(std::string_view accountNumber) {
  return std::string(kAccountPrefix) + std::string(accountNumber) + std::string(kIdentitiesSuffix);
}

AccountIdentities AccountIdentityList(const PreferenceIndex& preferences,
                                      std::string_view accountNumber) {
  AccountIdentities list;
  const GroupIndex& accounts = preferences.AccountGroups();
  const int row = accounts.IndexOf(accountNumber);
  if (row < 0) return list;
  list.found = true;
  list.accountNumber = accounts.KeyAt(row);
  const std::string_view value =
      accounts.FindValue(row, kAccountPrefix, list.accountNumber, kIdentitiesSuffix);
  const GroupIndex& identities = preferences.IdentityGroups();
  for (std::string& key : SplitIdentityKeys(value)) {
    IdentityItem item;
    item.number = NumberOfListKey(key, kIdentityWord);
    item.key = std::move(key);
    // Equal sizes mean the item lacks the identity word. A bare "3" is therefore not looked up and
    // counts as having no lines, even where identity 3 exists.
    const int identityRow =
        item.number.size() == item.key.size() ? -1 : identities.IndexOf(item.number);
    if (identityRow >= 0) {
      item.hasLines = true;
      const auto values = identities.FindValues(identityRow, kIdentityPrefix, item.number,
                                                kFullNameSuffix, kEmailSuffix);
      item.fullName = DecodePrefString(values.first);
      item.address = DecodePrefString(values.second);
    }
    list.items.push_back(std::move(item));
  }
  return list;
}

OutgoingServers LoadOutgoingServers(std::string_view prefsBytes) {
  OutgoingServers servers;
  std::string listValue;
  struct Details {
    std::string hostName;
    std::string userName;
  };
  std::unordered_map<std::string, Details> details;
  CollapsedItems collapsed;
  // Server lines and the list line may come in any order, so details are collected for every
  // server and matched with the list only after the pass. When a key is repeated, its last line
  // wins.
  ForEachLine(prefsBytes, [&](std::string_view line) {
    const auto entry = ParsePrefLineView(TrimView(line), collapsed, DelimitedCursor::HoldsNoNul{});
    if (!entry) return;
    const std::string_view key = entry->key;
    if (key == kOutgoingListKey) {
      // Copied, since the entry's views may point into `collapsed`, which the next line uses
      // again.
      listValue = entry->value;
      servers.hasListLine = true;
    } else if (key == kOutgoingDefaultKey) {
      servers.storedDefault = entry->value;
      servers.hasDefaultLine = true;
    } else if (key.substr(0, kOutgoingPrefix.size()) == kOutgoingPrefix) {
      const std::string_view rest = key.substr(kOutgoingPrefix.size());
      // "smtp1.hostname" splits into the server "smtp1" and the name "hostname". Other names store
      // no detail but still mark the server as having lines.
      const std::size_t dot = rest.find('.');
      if (dot == std::string_view::npos) return;
      const std::string serverKey(rest.substr(0, dot));
      if (serverKey == "default") return;
      const auto [place, added] = details.try_emplace(serverKey);
      if (added) servers.withLines.push_back(serverKey);
      const std::string_view name = rest.substr(dot + 1);
      if (name == "hostname") place->second.hostName = entry->value;
      if (name == "username") place->second.userName = entry->value;
    }
  });
  for (std::string& key : SplitOutgoingKeys(listValue)) {
    OutgoingServer server;
    server.number = NumberOfListKey(key, kOutgoingWord);
    // Matched byte for byte: an item listed as " smtp2", with its blank, does not find the lines
    // of "smtp2".
    const auto found = details.find(key);
    if (found != details.end()) {
      server.hasLines = true;
      server.hostName = DecodePrefString(found->second.hostName);
      server.userName = DecodePrefString(found->second.userName);
    }
    // Moved last, because the number and the look-up above still read the key.
    server.key = std::move(key);
    servers.listed.push_back(std::move(server));
  }
  return servers;
}

std::string EffectiveOutgoingDefault(const OutgoingServers& servers) {
  if (servers.listed.empty()) return {};
  // Measured: no default line makes the first listed server the default; a
  // default that names no listed server leaves Thunderbird without one.
  if (servers.storedDefault.empty()) return servers.listed.front().key;
  for (const OutgoingServer& server : servers.listed) {
    if (server.key == servers.storedDefault) return server.key;
  }
  return {};
}

std::optional<std::size_t> OutgoingDefaultPosition(const OutgoingServers& servers) {
  const std::string key = EffectiveOutgoingDefault(servers);
  // Empty can only mean no default here, as SplitAtCommas drops empty items and so no listed key
  // is empty.
  if (key.empty()) return std::nullopt;
  // A server listed twice gives its first position: for smtp1, smtp2, smtp1 with the default smtp1
  // that is 0.
  for (std::size_t i = 0; i < servers.listed.size(); ++i) {
    if (servers.listed[i].key == key) return i;
  }
  return std::nullopt;
}

}  // namespace quenmarch
