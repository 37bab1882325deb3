#pragma once

// `identities` and `outgoing`: list or save the order of an account's
// identities and of the outgoing servers.

#include <iosfwd>
#include <string>
#include <vector>

namespace quenmarch {

// The words after the command, --profile standing in for PREFS: PREFS and the
// words that follow it. Throws UsageError when PREFS and --profile are both
// given or both missing, or when fewer than `required` or more than `allowed`
// words follow PREFS.
struct ListCommandWords {
  std::string prefsFileName;
  std::vector<std::string> rest;
};
ListCommandWords ResolveListCommandWords(bool profileGiven, const std::string& profileName,
                                         const std::vector<std::string>& words,
                                         std::size_t required, std::size_t allowed);

// One line per identity of the account in From-list order: number, full name,
// address, separated by TAB; the first is the default identity.
int ListIdentities(const std::string& prefsFileName, const std::string& accountNumber,
                   std::ostream& out, std::ostream& err);
// Puts the named identities first (numbers as 3,1), saves, prints the backup.
int OrderIdentities(const std::string& prefsFileName, const std::string& accountNumber,
                    const std::string& numbers, std::ostream& out, std::ostream& err);
// One line per outgoing server in Thunderbird's order: number, host name, user
// name, "default" or empty, separated by TAB.
int ListOutgoing(const std::string& prefsFileName, std::ostream& out, std::ostream& err);
int OrderOutgoing(const std::string& prefsFileName, const std::string& numbers, std::ostream& out,
                  std::ostream& err);

}  // namespace quenmarch
