#pragma once

// What the program does before its command line is read; one implementation
// per platform.

#include <string>
#include <vector>

namespace quenmarch {

// Standard output and error write bytes as they are: on Windows they are
// switched out of text mode, which would make every LF a CR LF. Elsewhere a
// write into a closed pipe fails as a write, without SIGPIPE.
void UseBinaryStandardStreams();

// The program's arguments as UTF-8: on Windows read from the wide command
// line, since main's argv holds them in the ANSI code page; elsewhere argv as
// it is.
std::vector<std::string> ProgramArguments(int argc, char* argv[]);

}  // namespace quenmarch
