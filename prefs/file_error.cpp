#include "prefs/file_error.h"

#include <cstring>

#include "translation/translate.h"

namespace quenmarch {

std::string TrimReason(std::string reason) {
  while (!reason.empty()) {
    const auto last = static_cast<unsigned char>(reason.back());
    if (last > ' ' && last != '.') break;
    reason.pop_back();
  }
  return reason;
}

std::string SystemReason(int errorNumber) {
  // std::strerror is not required to be thread-safe, but the program has one thread
  // that touches files; the copy is taken at once.
  return TrimReason(std::strerror(errorNumber));
}

std::string CannotOpenFileText(const std::string& path, const std::string& reason) {
  return FormatText(Tr("Cannot open file \"%1\". %2"), {path, reason});
}

std::string CannotCreateFileText(const std::string& path, const std::string& reason) {
  return FormatText(Tr("Cannot create file \"%1\". %2"), {path, reason});
}

std::string ErrorBoxText(std::string message) {
  if (!message.empty() && static_cast<unsigned char>(message.back()) > '.') message += '.';
  return message;
}

}  // namespace quenmarch
