#pragma once

// The texts both windows show in their boxes and status bar, in one place so
// that the Qt and the Win32 window say the same. UTF-8 bytes, in the user's
// language: the constants are source texts that Tr() translates where shown.

#include <string>
#include <string_view>

#include "translation/translate.h"

namespace quenmarch {

// Caption "Error": the file chosen at start is no existing file; start-up ends.
inline constexpr std::string_view kNoValidFileAtStartText =
    TrNoop("No valid filename selected, exiting...");
// Caption "Error": the file chosen with Open... is no existing file.
inline constexpr std::string_view kNoValidFileOnOpenText =
    TrNoop("No valid filename selected: the name is no existing file.");
// Before unsaved work is left (close, Open..., Quit).
inline constexpr std::string_view kUnsavedOrderQuestion = TrNoop("Save the new account order?");
// What the system shows while that question holds a log-off or shutdown.
inline constexpr std::string_view kUnsavedOrderBlockReason =
    TrNoop("The new account order is not saved.");

// The question before a Save when user.js sets the order or the default account
// being saved: the warning that UserJsSaveWarning words, then what the user is
// asked.
std::string UserJsQuestionText(const std::string& overridesText);

// Save found the file changed since it was opened: the refusal, then the offer
// to load it again, confirmed with kReloadButton.
std::string ReloadQuestionText(const std::string& refusal);
inline constexpr std::string_view kReloadButton = TrNoop("&Reload");

// Before a backup replaces the file, confirmed with kRestoreButton.
std::string RestoreQuestionText(const std::string& fileName, const std::string& backupFileName);
inline constexpr std::string_view kRestoreButton = TrNoop("&Restore");
// The status bar after a restore.
std::string RestoredStatusText(const std::string& backupFileName,
                               const std::string& replacedBackupFileName);

// The status bar after a Save that found the file already holding the order.
inline constexpr std::string_view kNothingToSaveText = TrNoop("Nothing to save");
// The status bar after a Save.
std::string SavedStatusText(const std::string& fileName, const std::string& backupFileName);
// After the Saved text, once: the file named no default account Thunderbird
// could use, so the Save named the one it used, which a new order would change.
std::string PinnedDefaultSavedText(const std::string& serverName);

// The program's name: the window's title, the About box's.
std::string ProgramTitleText();
// The window's title with a file open: what it calls the file, then the program.
std::string WindowTitleText(const std::string& fileTitle);
// The caption of the box that refuses a chosen name.
std::string RefusedNameCaption();
// The account list's tool tip.
std::string ListHintText();
// The account list's accessible name.
std::string AccountListAccessibleName();
// What a screen reader says of a row's first cell, where the list shows its
// marks by a picture and bold type alone: the account number, then each line
// of the row's mark tip (which may be empty).
std::string RowAccessibleText(const std::string& accountCaption, const std::string& markTip);
// A row's tool tip where the list shows one for the whole row (Win32): its
// marks' tip (may be empty), its details, then the list's hint.
std::string RowInfoTipText(const std::string& markTip, const std::string& serverName,
                           const std::string& hostName, const std::string& identities);

// The backup list of File > Restore Backup...: its caption, its column titles,
// and one backup's cells.
std::string RestoreBackupCaption();
std::string BackupColumnTitle(int column);  // 0 to 3
inline constexpr int kBackupColumnCount = 4;
struct BackupDescription;
struct BackupRowTexts {
  std::string when;  // "yyyy-mm-dd hh:nn:ss", with " (N)" after a second backup of it
  std::string size;
  std::string order;  // the server names, joined with ", "
  std::string mark;   // "= current file" for a backup equal to the file
};
BackupRowTexts BackupRowTextsOf(const BackupDescription& backup);

// Save refused while Thunderbird holds the profile: the refusal and the offer
// to wait, confirmed with SaveWhenClosedButton().
std::string WaitQuestionText(const std::string& refusal);
std::string SaveWhenClosedButton();
// The status bar while the document waits, and when the wait ends.
std::string WaitingStatusText(const std::string& fileName);
std::string SavedAfterCloseStatusText(const std::string& fileName,
                                      const std::string& backupFileName);
std::string ChangedWhileWaitingText(const std::string& fileName);

// The open dialog's title and the name of its second filter, which lists
// every file.
inline constexpr std::string_view kOpenDialogTitle = TrNoop("Open preferences file");
inline constexpr std::string_view kAllFilesFilter = TrNoop("All files");
// The buttons a window names itself (Win32's task dialog and backup list; Qt's
// standard buttons carry Qt's own translations).
inline constexpr std::string_view kSaveButtonText = TrNoop("&Save");
inline constexpr std::string_view kDiscardButtonText = TrNoop("&Discard");
// The backup list's second button (Win32; Qt's is a standard one).
inline constexpr std::string_view kCancelButtonText = TrNoop("Cancel");
// Said as the file is opened, before any work: what would stop its Save.
std::string HeldAtOpenText(const std::string& profileFolder);
std::string CannotSaveAtOpenText(const std::string& fileName, const std::string& reason);

// The caption of the box of Help > Status Details...
inline constexpr std::string_view kStatusDetailsCaption = TrNoop("Status Details");

// The About box: caption and text.
inline constexpr std::string_view kAboutCaption = TrNoop("About Thunderbird Quenmarch");
std::string AboutText(std::string_view version);

}  // namespace quenmarch
