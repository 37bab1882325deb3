#include "prefs/preference_index.h"

#include "prefs/pref_line.h"
#include "prefs/text_list.h"

namespace quenmarch {
namespace {

bool StartsWith(std::string_view text, std::string_view prefix) {
  return text.substr(0, prefix.size()) == prefix;
}

// The text without its first `count` bytes; nothing is left when it is shorter.
std::string_view DropFirst(std::string_view text, std::size_t count) {
  return count >= text.size() ? std::string_view() : text.substr(count);
}

std::string Concat(std::string_view a, std::string_view b, std::string_view c) {
  std::string out;
  out.reserve(a.size() + b.size() + c.size());
  out.append(a).append(b).append(c);
  return out;
}

}  // namespace

void PreferenceIndex::LoadPreferences(const std::string& fileName) {
  accountGroups_.Clear();
  identityGroups_.Clear();
  serverGroups_.Clear();
  storedAccountOrder_.clear();
  storedDefaultAccount_.clear();

  std::string accountOrder;
  // Lines are visited in the file's bytes, not gathered first: a large profile
  // then costs one copy of the file and the filed lines, nothing more.
  ForEachLine(ReadFileBytes(fileName), [&](std::string_view rawLine) {
    std::string line = Trim(rawLine);
    const auto entry = ParsePrefLine(line);
    if (!entry) return;
    const std::string& key = entry->key;
    if (key == kAccountOrderKey) {
      accountOrder = entry->value;
    } else if (key == kDefaultAccountKey) {
      storedDefaultAccount_ = entry->value;
    } else if (StartsWith(key, kAccountPrefix)) {
      AddLineToGroup(std::move(line), key, accountGroups_, kAccountPrefix.size());
    } else if (StartsWith(key, kServerPrefix)) {
      AddLineToGroup(std::move(line), key, serverGroups_, kServerPrefix.size());
    } else if (StartsWith(key, kIdentityPrefix)) {
      AddLineToGroup(std::move(line), key, identityGroups_, kIdentityPrefix.size());
    }
  });
  storedAccountOrder_ = accountOrder;
  if (accountOrder.empty()) return;

  // Each item loses its first seven bytes ("account") unread.
  TextList names;
  for (const std::string& item : SplitDelimited(accountOrder)) {
    names.emplace_back(DropFirst(item, 7));
  }
  accountGroups_.PlaceFirst(names);
}

void PreferenceIndex::AddLineToGroup(std::string line, std::string_view key, GroupIndex& groups,
                                     std::size_t prefixLength) {
  std::string_view number = DropFirst(key, prefixLength);
  number = number.substr(0, number.find('.'));
  groups.GroupFor(number).push_back(std::move(line));
}

std::string PreferenceIndex::FindPrefValue(std::string_view wantedKey, const LineGroup& group) {
  for (const std::string& line : group) {
    auto entry = ParsePrefLine(line);
    if (entry && entry->key == wantedKey) return std::move(entry->value);
  }
  return {};
}

PreferenceIndex::ServerLink PreferenceIndex::FindServerLink(std::string_view accountNumber) const {
  const int row = accountGroups_.IndexOf(accountNumber);
  if (row < 0) return {{}, kAccountNotFoundForServer};
  const std::string link =
      FindPrefValue(Concat(kAccountPrefix, accountNumber, ".server"), accountGroups_.GroupAt(row));
  if (link.empty()) return {{}, kServerLinkNotFound};
  // The link reads "server" and the number; the six bytes are dropped unread.
  return {std::string(DropFirst(link, 6)), {}};
}

std::string PreferenceIndex::GetServerValue(std::string_view serverNumber,
                                            std::string_view suffix) const {
  const int row = serverGroups_.IndexOf(serverNumber);
  if (row < 0) return std::string(kServerNotFound);
  return FindPrefValue(Concat(kServerPrefix, serverNumber, suffix), serverGroups_.GroupAt(row));
}

std::string PreferenceIndex::GetAccountServerName(std::string_view accountNumber) const {
  const ServerLink link = FindServerLink(accountNumber);
  if (!link.failure.empty()) return std::string(link.failure);
  return GetServerName(link.serverNumber);
}

std::string PreferenceIndex::GetServerName(std::string_view serverNumber) const {
  return GetServerValue(serverNumber, ".name");
}

std::string PreferenceIndex::GetAccountServerHost(std::string_view accountNumber) const {
  const ServerLink link = FindServerLink(accountNumber);
  if (!link.failure.empty()) return std::string(link.failure);
  return GetServerHost(link.serverNumber);
}

std::string PreferenceIndex::GetServerHost(std::string_view serverNumber) const {
  return GetServerValue(serverNumber, ".hostname");
}

std::string PreferenceIndex::GetAccountIdentities(std::string_view accountNumber) const {
  const int row = accountGroups_.IndexOf(accountNumber);
  if (row < 0) return std::string(kAccountNotFoundForIdentities);
  const std::string links = FindPrefValue(Concat(kAccountPrefix, accountNumber, ".identities"),
                                          accountGroups_.GroupAt(row));
  if (links.empty()) return std::string(kIdentityLinkNotFound);
  TextList identities = SplitDelimited(links);
  // Each link reads "id" and the number; the two bytes are dropped unread.
  for (std::string& item : identities) item = GetIdentity(DropFirst(item, 2));
  return JoinDelimited(identities);
}

std::string PreferenceIndex::GetIdentity(std::string_view identityNumber) const {
  const int row = identityGroups_.IndexOf(identityNumber);
  if (row < 0) return std::string(kIdentityNotFound);
  const LineGroup& group = identityGroups_.GroupAt(row);
  const std::string fullName =
      FindPrefValue(Concat(kIdentityPrefix, identityNumber, ".fullName"), group);
  const std::string address =
      FindPrefValue(Concat(kIdentityPrefix, identityNumber, ".useremail"), group);
  return fullName + " (" + address + ")";
}

}  // namespace quenmarch
