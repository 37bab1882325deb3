/*
 * Joins names, a version or another message into the sentences shown to the user; the arguments go
 * in exactly as given.
 */
#include "editor/window_texts.h"

namespace quenmarch {

std::string UserJsQuestionText(const std::string& overridesText) {
  // No punctuation is added, so the text passed in must end its own sentence.
  return overridesText + " Save anyway?";
}

std::string ReloadQuestionText(const std::string& refusal) {
  return refusal + " Load it again now?";
}

std::string RestoreQuestionText(const std::string& fileName, const std::string& backupFileName) {
  return "Replace \"" + fileName + "\" with the backup \"" + backupFileName +
         "\"? The file as it is now is backed up first.";
}

std::string RestoredStatusText(const std::string& backupFileName,
                               const std::string& replacedBackupFileName) {
  // Two different backups: the first was copied back, the second holds the file it replaced.
  return "Restored \"" + backupFileName + "\"; the replaced file is in \"" +
         replacedBackupFileName + "\".";
}

std::string SavedStatusText(const std::string& fileName, const std::string& backupFileName) {
  return "Saved \"" + fileName + "\"; the previous version is in \"" + backupFileName + "\".";
}

std::string AboutText(std::string_view version) {
  // A string literal and a string_view have no +, so the version becomes a string first.
  return "Thunderbird Quenmarch " + std::string(version) +
         "\n\nChanges the order in which Thunderbird lists its mail accounts.\n\n"
         "Licensed under the MIT licence.";
}

}  // namespace quenmarch
