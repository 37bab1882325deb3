#pragma once

#include <iosfwd>

#include "cli/exit_status.h"

namespace quenmarch {

// quenmarch-cli: parses the command line and runs its command. Results go to
// `out`, every message to `err` as one line. Never throws; returns the exit status.
int RunCli(int argc, const char* const argv[], std::ostream& out, std::ostream& err);

// Whether the command line asks for JSON (read before the parse, so that even
// the errors of a line the parse rejects come as JSON). JSON is for scripts
// and stays in English.
bool AsksForJson(int argc, const char* const argv[]);

}  // namespace quenmarch
