/*
 * Compares what the identity lists and the outgoing-server list name with the groups of lines that
 * exist, and reports each mismatch as an AccountFinding. The two helpers work alike: they walk the
 * lists first, reporting repeated entries and entries without lines while collecting the names
 * seen, and then walk what has lines to report what was not named. FindListProblems runs both, and
 * FindProfileProblems puts the account findings before theirs. Nothing here changes the
 * preferences.
 */
#include "prefs/list_findings.h"

#include <iterator>
#include <string>
#include <unordered_set>

#include "prefs/ordered_lists.h"
#include "prefs/preference_index.h"

namespace quenmarch {
namespace {

void FindIdentityProblems(const PreferenceIndex& preferences,
                          std::vector<AccountFinding>& findings) {
  const GroupIndex& accounts = preferences.AccountGroups();
  // Identity numbers as the index files them, so that a look-up ignores case.
  std::unordered_set<std::string> named;
  // This loop must finish before the identities are walked below: one named only by the last
  // account would otherwise be reported as not listed.
  for (int row = 0; row < accounts.Count(); ++row) {
    const AccountIdentities list = AccountIdentityList(preferences, accounts.KeyAt(row));
    const std::string account = "account" + list.accountNumber;
    // Started afresh for each account, so an identity shared by two accounts is no repeat; only a
    // second mention within one list is.
    std::unordered_set<std::string> seen;
    for (const IdentityItem& item : list.items) {
      const int identityRow = preferences.IdentityGroups().IndexOf(item.number);
      if (identityRow >= 0) named.insert(preferences.IdentityGroups().KeyAt(identityRow));
      // The repeat is tested first, so an item without lines that is listed twice gives one
      // kIdentityNoLines at its first mention and kIdentityNamedTwice at the second.
      if (!seen.insert(item.key).second) {
        findings.push_back({FindingCode::kIdentityNamedTwice, item.number,
                            account + " names " + item.key +
                                " more than once; Thunderbird lists it in the From list each "
                                "time."});
      } else if (!item.hasLines) {
        findings.push_back({FindingCode::kIdentityNoLines, item.number,
                            account + " names " + item.key +
                                ", which has no lines; Thunderbird lists it as an identity "
                                "without name or address."});
      }
    }
  }
  const GroupIndex& identities = preferences.IdentityGroups();
  for (int row = 0; row < identities.Count(); ++row) {
    const std::string& number = identities.KeyAt(row);
    // mail.identity.default.* holds what every identity inherits.
    if (number == "default" || named.contains(number)) continue;
    findings.push_back({FindingCode::kIdentityNotListed, number,
                        "No account names id" + number +
                            ", so Thunderbird does not offer it; its lines stay in the file."});
  }
}

void FindOutgoingProblems(const PreferenceIndex& preferences,
                          std::vector<AccountFinding>& findings) {
  const OutgoingServers servers = LoadOutgoingServers(preferences.Bytes());
  std::unordered_set<std::string> seen;
  for (const OutgoingServer& server : servers.listed) {
    if (!seen.insert(server.key).second) {
      findings.push_back({FindingCode::kOutgoingNamedTwice, server.number,
                          std::string(kOutgoingListKey) + " names \"" + server.key +
                              "\" more than once; Thunderbird lists it each time."});
    } else if (!server.hasLines) {
      findings.push_back({FindingCode::kOutgoingNoLines, server.number,
                          std::string(kOutgoingListKey) + " names \"" + server.key +
                              "\", which has no lines; Thunderbird lists it as a server "
                              "without host name."});
    }
  }
  // `seen` now holds every listed key, compared byte for byte. The findings follow the order of
  // withLines, which is that of each server's first line in the file.
  for (const std::string& key : servers.withLines) {
    if (seen.contains(key)) continue;
    findings.push_back({FindingCode::kOutgoingNotListed, NumberOfListKey(key, kOutgoingWord),
                        std::string(kOutgoingListKey) + " does not name " + key +
                            ", so Thunderbird does not offer it; its lines stay in the file."});
  }
  // With smtp1 and smtp2 listed, a stored default of smtp9 is reported. An empty stored default is
  // not, because the first listed server then takes its place; with nothing listed, any stored
  // name is reported.
  if (servers.hasDefaultLine && !servers.storedDefault.empty() &&
      EffectiveOutgoingDefault(servers).empty()) {
    findings.push_back({FindingCode::kOutgoingBadDefault,
                        NumberOfListKey(servers.storedDefault, kOutgoingWord),
                        "The default outgoing server " + servers.storedDefault +
                            " is not listed, so Thunderbird has no default outgoing server."});
  }
}

}  // namespace

std::vector<AccountFinding> FindListProblems(const PreferenceIndex& preferences) {
  std::vector<AccountFinding> findings;
  FindIdentityProblems(preferences, findings);
  FindOutgoingProblems(preferences, findings);
  return findings;
}

std::vector<AccountFinding> FindProfileProblems(const PreferenceIndex& preferences) {
  std::vector<AccountFinding> findings = FindAccountProblems(preferences);
  std::vector<AccountFinding> listFindings = FindListProblems(preferences);
  // The findings are moved, so listFindings must not be read after this.
  findings.insert(findings.end(), std::make_move_iterator(listFindings.begin()),
                  std::make_move_iterator(listFindings.end()));
  return findings;
}

}  // namespace quenmarch
