#pragma once

// `identities` and `outgoing`: list or save the order of an account's
// identities and of the outgoing servers.

namespace quenmarch {

class CommandOutput;
struct Request;

// Without NUMBERS, one line per identity of the account ACCOUNT (the request's
// operand) in From-list order: number, full name, address, separated by TAB; the
// first is the default identity. With NUMBERS (as 3,1), puts the named
// identities first and saves as `order` does.
int ListOrOrderIdentities(const Request& request, const CommandOutput& output);

// Without NUMBERS, one line per outgoing server in Thunderbird's order: number,
// host name, user name, "default" or empty, separated by TAB. With NUMBERS,
// puts the named servers first and saves as `order` does.
int ListOrOrderOutgoing(const Request& request, const CommandOutput& output);

}  // namespace quenmarch
