/*
 * Sends results to one stream and messages to the other, as plain lines or as JSON by one flag.
 * Result goes through Write and turns its failure into an Error.
 */
#include "cli/command_output.h"

#include <cerrno>
#include <ostream>

#include "cli/exit_status.h"
#include "cli/json_output.h"
#include "prefs/file_error.h"
#include "translation/translate.h"

namespace quenmarch {

namespace {
constexpr std::string_view kProgramName = "quenmarch-cli";
}  // namespace

// Only prints: ending the run with the status is left to the caller. Both forms pass the message
// through ErrorBoxText, which warnings and notices do not.
void CommandOutput::Error(int status, std::string_view code, const std::string& message) const {
  if (json_) {
    err_ << ErrorJson(status, std::string(code), ErrorBoxText(message));
  } else {
    err_ << kProgramName << ": " << ErrorBoxText(message) << '\n';
  }
  err_.flush();
}

void CommandOutput::Warning(std::string_view code, const std::string& message) const {
  if (json_) {
    err_ << NoticeJson("warning", std::string(code), message);
  } else {
    err_ << kProgramName << ": warning: " << message << '\n';
  }
}

void CommandOutput::Notice(std::string_view code, const std::string& message) const {
  if (json_) {
    err_ << NoticeJson("notice", std::string(code), message);
  } else {
    err_ << kProgramName << ": " << message << '\n';
  }
}

std::optional<std::string> CommandOutput::Write(std::string_view text) const {
  // Cleared first, so that a number left by an earlier call is not taken for the reason of this
  // failure.
  errno = 0;
  out_.write(text.data(), static_cast<std::streamsize>(text.size()));
  out_.flush();
  if (out_) return std::nullopt;
  // Copied at once, before another call can change it. Zero means the stream failed without a
  // system reason, as when it had already failed before this write.
  const int errorNumber = errno;
  return errorNumber != 0 ? SystemReason(errorNumber) : std::string();
}

bool CommandOutput::Result(std::string_view text) const {
  const auto failure = Write(text);
  if (!failure) return true;
  std::string message(Tr("Cannot write to standard output."));
  if (!failure->empty()) message += " " + *failure;
  Error(kExitFailure, "output", message);
  return false;
}

}  // namespace quenmarch
