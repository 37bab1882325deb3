#include "cli/command_output.h"

#include <cerrno>
#include <ostream>

#include "prefs/file_error.h"

namespace quenmarch {

namespace {
constexpr std::string_view kProgramName = "quenmarch-cli";
}  // namespace

void CommandOutput::Message(const std::string& message) const {
  err_ << kProgramName << ": " << ErrorBoxText(message) << '\n';
}

void CommandOutput::Warning(const std::string& message) const {
  err_ << kProgramName << ": warning: " << message << '\n';
}

std::optional<std::string> CommandOutput::Write(std::string_view text) const {
  errno = 0;
  out_.write(text.data(), static_cast<std::streamsize>(text.size()));
  out_.flush();
  if (out_) return std::nullopt;
  const int errorNumber = errno;
  return errorNumber != 0 ? SystemReason(errorNumber) : std::string();
}

bool CommandOutput::Result(std::string_view text) const {
  const auto failure = Write(text);
  if (!failure) return true;
  std::string message = "Cannot write to standard output.";
  if (!failure->empty()) message += " " + *failure;
  Message(message);
  return false;
}

}  // namespace quenmarch
