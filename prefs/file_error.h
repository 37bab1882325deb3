#pragma once

#include <stdexcept>
#include <string>

namespace quenmarch {

// A file that could not be opened, created or fully written. The message is the
// whole text the user sees, naming the file and the system's reason.
class FileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The system's description of an error number, without trailing blanks, line
// breaks and full stops, ready to follow a sentence about a file.
std::string SystemReason(int errorNumber);

// "Cannot open file "<path>". <reason>"
std::string CannotOpenFileText(const std::string& path, const std::string& reason);
// "Cannot create file "<path>". <reason>"
std::string CannotCreateFileText(const std::string& path, const std::string& reason);

// Removes trailing blanks, line breaks and full stops from a system message.
std::string TrimReason(std::string reason);

// The text an error box shows: a full stop is added when the last byte sorts
// after ".", so "... directory" gets one and "... (5)" or "....." do not.
std::string ErrorBoxText(std::string message);

}  // namespace quenmarch
