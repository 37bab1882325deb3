#pragma once

// The other orders a profile keeps beside the account order: each account's
// identities and the outgoing (SMTP) servers. Look-ups only; nothing here
// writes a file.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quenmarch {

class PreferenceIndex;

inline constexpr std::string_view kIdentitiesSuffix = ".identities";
inline constexpr std::string_view kIdentityWord = "id";
inline constexpr std::string_view kOutgoingListKey = "mail.smtpservers";
inline constexpr std::string_view kOutgoingDefaultKey = "mail.smtp.defaultserver";
inline constexpr std::string_view kOutgoingPrefix = "mail.smtpserver.";
inline constexpr std::string_view kOutgoingWord = "smtp";

// "id3" -> "3" with the word "id"; a key that does not begin with the word stays
// whole.
std::string NumberOfListKey(std::string_view key, std::string_view word);

// The keys of an account's .identities value as Thunderbird reads them: split at
// commas, each item trimmed, empty items dropped ("id2, id1" is id2 and id1).
std::vector<std::string> SplitIdentityKeys(std::string_view value);

// The keys of mail.smtpservers as Thunderbird reads them: split at commas with
// nothing trimmed, empty items dropped ("smtp1, smtp2" is smtp1 and " smtp2").
std::vector<std::string> SplitOutgoingKeys(std::string_view value);

// The keys in their order with every repeat left out.
std::vector<std::string> DistinctKeys(const std::vector<std::string>& keys);

// mail.account.account<N>.identities
std::string IdentitiesKeyOf(std::string_view accountNumber);

struct IdentityItem {
  std::string key;     // as the .identities value names it, e.g. "id3"
  std::string number;  // "3"
  // As Thunderbird shows them: escapes decoded, for display only.
  std::string fullName;
  std::string address;
  bool hasLines = false;  // false: Thunderbird shows an identity with no name
};

// An account's identities in the order of its .identities line, repeats
// included, as Thunderbird lists them in the From list; the first is the
// account's default identity. `found` is false when the index holds no such
// account, empty when the account has no .identities line. Numbers are found
// ignoring ASCII case, keys compared exactly, as the other look-ups do.
struct AccountIdentities {
  bool found = false;
  std::string accountNumber;  // as the index spells it
  std::vector<IdentityItem> items;
};
AccountIdentities AccountIdentityList(const PreferenceIndex& preferences,
                                      std::string_view accountNumber);

struct OutgoingServer {
  std::string key;     // as mail.smtpservers names it, e.g. "smtp2"
  std::string number;  // "2"
  // As Thunderbird shows them: escapes decoded, for display only.
  std::string hostName;
  std::string userName;
  bool hasLines = false;  // false: Thunderbird shows a server with no host name
};

// The outgoing servers of a file. Thunderbird takes the last line of a pref, so
// the last list line, default line and host or user line counts.
struct OutgoingServers {
  std::vector<OutgoingServer> listed;  // in the list's order, repeats included
  bool hasListLine = false;
  std::string storedDefault;  // the value of the default line, empty when none
  bool hasDefaultLine = false;
  // Every server key with lines of its own, in the order of its first line;
  // "default" (the prefs every server inherits) is no server.
  std::vector<std::string> withLines;
};
OutgoingServers LoadOutgoingServers(std::string_view prefsBytes);

// The server Thunderbird sends with when an identity names none: the named
// default when it is listed, else the first listed when no default is named;
// empty when there is none.
std::string EffectiveOutgoingDefault(const OutgoingServers& servers);

// Where that server first stands in `listed`, shown as the default; none when
// there is no default.
std::optional<std::size_t> OutgoingDefaultPosition(const OutgoingServers& servers);

}  // namespace quenmarch
