#include "cli/program_start.h"

namespace quenmarch {

void UseBinaryStandardStreams() {}

std::vector<std::string> ProgramArguments(int argc, char* argv[]) { return {argv, argv + argc}; }

}  // namespace quenmarch
