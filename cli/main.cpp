/*
 * Sets the output streams up first, turns the arguments into UTF-8 strings, then picks the message
 * language before RunCli produces any text.
 */
#include <string>
#include <vector>

#include "cli/program_start.h"
#include "cli/run_cli.h"
#include "cli/standard_streams.h"
#include "translation/system_language.h"

int main(int argc, char* argv[]) {
  quenmarch::UseBinaryStandardStreams();
  const std::vector<std::string> args = quenmarch::ProgramArguments(argc, argv);
  // These point into the strings of args, which must stay alive and unchanged until RunCli
  // returns.
  std::vector<const char*> pointers;
  pointers.reserve(args.size() + 1);
  for (const std::string& arg : args) pointers.push_back(arg.c_str());
  pointers.push_back(nullptr);
  // Messages to people in their language; JSON for scripts as it is.
  if (!quenmarch::AsksForJson(static_cast<int>(args.size()), pointers.data())) {
    quenmarch::UseSystemLanguage();
  }
  quenmarch::StandardStreams streams;
  return quenmarch::RunCli(static_cast<int>(args.size()), pointers.data(), streams.Out(),
                           streams.Err());
}
