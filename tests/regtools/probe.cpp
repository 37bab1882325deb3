// A second program on the same store, started by the tests:
//   regtools_probe write <value name> <text>   exit 0 when stored
//   regtools_probe write-reporting <value name> <text>
//                                              the same, printing "refused MS" at
//                                              each lock refused (off Windows)
//   regtools_probe read <value name>           prints the text, exit 0 when read
//   regtools_probe hammer <value name> <count> writes count times, exit 0 when all stored
//   regtools_probe start-up                    starts and ends the unit, exit 0

#include <cstdio>
#include <cstdlib>
#include <string>

#include "probe_lock_report.h"
#include "probe_sandbox.h"
#include "regtools/zorRegyTools.h"

namespace {

const std::string kKey = "\\Software\\Valdrenco Software\\Ostravane\\Thunderbird\\";

}  // namespace

int main(int argc, char** argv) {
  if (!quenmarch::EnterStoreSandbox()) return 3;
  const std::string command = argc > 1 ? argv[1] : "";
  const bool reporting = command == "write-reporting";
  if ((command == "write" || reporting) && argc == 4) {
    if (reporting && !quenmarch::ReportRefusedLocks()) return 2;
    return quenmarch::RegWriteString(quenmarch::kCurrentUserRoot, kKey, argv[2], argv[3]) ? 0 : 1;
  }
  if (command == "read" && argc == 3) {
    std::string text;
    if (!quenmarch::RegReadValue(quenmarch::kCurrentUserRoot, kKey, argv[2], text)) return 1;
    std::fwrite(text.data(), 1, text.size(), stdout);
    return 0;
  }
  if (command == "start-up" && argc == 2) {
    quenmarch::InitializeZorRegyTools();
    return 0;
  }
  if (command == "hammer" && argc == 4) {
    const long count = std::strtol(argv[3], nullptr, 10);
    for (long i = 0; i < count; ++i) {
      const std::string text = std::string(argv[2]) + " " + std::to_string(i);
      if (!quenmarch::RegWriteString(quenmarch::kCurrentUserRoot, kKey, argv[2], text)) return 1;
      if (!quenmarch::RegWriteString(quenmarch::kCurrentUserRoot, kKey, "Shared", text)) return 1;
    }
    return 0;
  }
  return 2;
}
