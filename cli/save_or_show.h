#pragma once

// How every command that changes the file saves and reports, whatever lines it
// rewrites: the account order, the default account, an account's identities or
// the outgoing servers.

#include <functional>
#include <string>

#include "save/save_preferences.h"

namespace quenmarch {

class CommandOutput;
struct Request;

// Prints the name of the backup a change made; `doneText` says what was done
// when the name cannot be printed (exit 3: the file is saved, and a script must
// not take that for a failed save and retry).
int ReportBackup(const CommandOutput& output, const std::string& backupFileName,
                 const std::string& doneText);

// Saves the rewrite and prints the backup's name; with --dry-run prints what
// would change instead. A rewrite that changes nothing writes nothing, prints
// nothing and says "unchanged" on standard error. `userJsWarning` gives the
// warning about a user.js that would undo the change at Thunderbird's next
// start, or the empty text; it is asked only when the change would be written.
int SaveOrShow(const Request& request, const PrefsRewrite& rewrite,
               const std::function<std::string()>& userJsWarning, const CommandOutput& output);

}  // namespace quenmarch
