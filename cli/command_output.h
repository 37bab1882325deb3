#pragma once

#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>

namespace quenmarch {

// Where a command's results and messages go: results to standard output, each
// message as one line on standard error, a JSON object when --json was given.
class CommandOutput {
 public:
  CommandOutput(std::ostream& out, std::ostream& err, bool json = false)
      : out_(out), err_(err), json_(json) {}

  bool Json() const { return json_; }

  // The error that ends the run with `status`: "quenmarch-cli: <message>", with
  // the full stop an error box would add; code names its kind in JSON.
  void Error(int status, std::string_view code, const std::string& message) const;
  // Told, and the command goes on ("warning") or ends well ("notice").
  void Warning(std::string_view code, const std::string& message) const;
  void Notice(std::string_view code, const std::string& message) const;

  // Writes the whole text at once and flushes it, so that a full disk or a closed
  // pipe is reported instead of ending in silence with status 0. The system's
  // reason (maybe empty), or null when it was written.
  std::optional<std::string> Write(std::string_view text) const;

  // The same, and the error when it could not be written; false then.
  bool Result(std::string_view text) const;

 private:
  std::ostream& out_;
  std::ostream& err_;
  bool json_;
};

}  // namespace quenmarch
