#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace quenmarch {

// A running regtools_probe, a second program on the test's store; its standard
// output goes to a pipe. One implementation per platform.
class Probe {
 public:
  explicit Probe(std::vector<std::string> args);
  ~Probe();
  Probe(const Probe&) = delete;
  Probe& operator=(const Probe&) = delete;

  bool HasExited();
  // The exit status; -1 when it did not exit normally.
  int Wait();
  // Everything it wrote (and no line read before), up to the end of its output.
  std::string Output();
  // The next line it writes, without its line end; none when its output ends
  // or no line comes within the time given. Off Windows only: no Windows test
  // reads a line.
  std::optional<std::string> ReadLine(std::chrono::milliseconds within);

 private:
  struct ChildProcess;
  std::unique_ptr<ChildProcess> child_;
};

}  // namespace quenmarch
