#pragma once

// The texts both windows show in their boxes and status bar, in one place so
// that the Qt and the Win32 window say the same. UTF-8 bytes.

#include <string>
#include <string_view>

namespace quenmarch {

// Caption "Error": the file chosen at start is no existing file; start-up ends.
inline constexpr std::string_view kNoValidFileAtStartText =
    "No valid filename selected, exiting...";
// Caption "Error": the file chosen with Open... is no existing file.
inline constexpr std::string_view kNoValidFileOnOpenText =
    "No valid filename selected: the name is no existing file.";
// Before unsaved work is left (close, Open..., Quit).
inline constexpr std::string_view kUnsavedOrderQuestion = "Save the new account order?";

// The question before a Save when user.js sets the order: the warning that
// UserJsOverridesText words, then what the user is asked.
std::string UserJsQuestionText(const std::string& overridesText);

// Save found the file changed since it was opened: the refusal, then the offer
// to load it again, confirmed with kReloadButton.
std::string ReloadQuestionText(const std::string& refusal);
inline constexpr std::string_view kReloadButton = "&Reload";

// Before a backup replaces the file, confirmed with kRestoreButton.
std::string RestoreQuestionText(const std::string& fileName, const std::string& backupFileName);
inline constexpr std::string_view kRestoreButton = "&Restore";
// The status bar after a restore.
std::string RestoredStatusText(const std::string& backupFileName,
                               const std::string& replacedBackupFileName);

// The status bar after a Save.
std::string SavedStatusText(const std::string& fileName, const std::string& backupFileName);

// The About box: caption and text.
inline constexpr std::string_view kAboutCaption = "About Thunderbird Quenmarch";
std::string AboutText(std::string_view version);

}  // namespace quenmarch
