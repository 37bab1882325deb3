#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "cli/requested_order.h"

namespace quenmarch {

class CommandOutput;

// What the command line asked a command to work on, after --profile was put in
// place of PREFS.
struct Request {
  std::string prefsFileName;
  std::string operand;  // NUMBERS, NUMBER, BACKUP or ACCOUNT; empty for the others
  // The word that may follow: the NUMBERS of `identities` and `outgoing`.
  std::optional<std::string> optionalOperand;
  AccountNaming naming = AccountNaming::kNumber;  // --by
  bool dryRun = false;                            // --dry-run
  std::optional<std::size_t> pruneKeep;           // backups --prune KEEP
  bool checkProfiles = false;                     // profiles --check
};

// The commands of quenmarch-cli. Each returns the exit status; file errors and
// refusals are thrown (FileError, SaveRefused, ProfileHeld), a command line that
// asks for something the file cannot give throws UsageError.
int ListAccounts(const Request& request, const CommandOutput& output);
int OrderAccounts(const Request& request, const CommandOutput& output);
int CheckAccounts(const Request& request, const CommandOutput& output);
int SetDefaultAccount(const Request& request, const CommandOutput& output);
int ListBackupsOf(const Request& request, const CommandOutput& output);
int RestoreFromBackup(const Request& request, const CommandOutput& output);
int ListProfiles(const Request& request, const CommandOutput& output);

}  // namespace quenmarch
