#pragma once

#include <memory>
#include <string>
#include <vector>

namespace quenmarch {

// A running regtools_probe, a second program on the test's store; its standard
// output goes to a pipe. One implementation per platform.
class TProbe {
 public:
  explicit TProbe(std::vector<std::string> args);
  ~TProbe();
  TProbe(const TProbe&) = delete;
  TProbe& operator=(const TProbe&) = delete;

  bool HasExited();
  // The exit status; -1 when it did not exit normally.
  int Wait();
  // Everything it wrote, up to the end of its output.
  std::string Output();

 private:
  struct TChild;
  std::unique_ptr<TChild> child_;
};

}  // namespace quenmarch
