#include <csignal>

#include "cli/program_start.h"

namespace quenmarch {

// A write into a pipe whose reader has gone then fails with EPIPE and is
// reported with its exit status, instead of SIGPIPE ending the program
// silently (after a Save: as if it had failed).
void UseBinaryStandardStreams() { std::signal(SIGPIPE, SIG_IGN); }

std::vector<std::string> ProgramArguments(int argc, char* argv[]) { return {argv, argv + argc}; }

}  // namespace quenmarch
