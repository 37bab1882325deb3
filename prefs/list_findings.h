#pragma once

// What Thunderbird makes of the identity lists and the outgoing-server list:
// the entries it shows that have nothing behind them, the ones it shows twice,
// and the ones it does not show at all.

#include <vector>

#include "prefs/account_findings.h"

namespace quenmarch {

class PreferenceIndex;

// The findings of every account's identity list (in account order, then those
// no account names), then of the outgoing servers. The number is the
// identity's or the server's ("3" for id3, smtp3).
std::vector<AccountFinding> FindListProblems(const PreferenceIndex& preferences);

// Everything `check` reports: FindAccountProblems, then FindListProblems.
std::vector<AccountFinding> FindProfileProblems(const PreferenceIndex& preferences);

}  // namespace quenmarch
