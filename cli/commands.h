#pragma once

#include <string>

namespace quenmarch {

class CommandOutput;

// What the command line asked a command to work on, after --profile was put in
// place of PREFS.
struct Request {
  std::string prefsFileName;
  std::string operand;  // NUMBERS, NUMBER or BACKUP; empty for the others
};

// The commands of quenmarch-cli. Each returns the exit status; file errors and
// refusals are thrown (FileError, SaveRefused), a command line that asks for
// something the file cannot give throws UsageError.
int ListAccounts(const Request& request, const CommandOutput& output);
int OrderAccounts(const Request& request, const CommandOutput& output);
int CheckAccounts(const Request& request, const CommandOutput& output);
int SetDefaultAccount(const Request& request, const CommandOutput& output);
int ListBackupsOf(const Request& request, const CommandOutput& output);
int RestoreFromBackup(const Request& request, const CommandOutput& output);
int ListProfiles(const Request& request, const CommandOutput& output);

}  // namespace quenmarch
