#include "document/window_texts.h"

#include "save/backups.h"

namespace quenmarch {

std::string UserJsQuestionText(const std::string& overridesText) {
  // TRANSLATORS: %1 is the warning that user.js sets the account order.
  return FormatText(Tr("%1 Save anyway?"), {overridesText});
}

std::string ReloadQuestionText(const std::string& refusal) {
  // TRANSLATORS: %1 says why the file was not saved: it changed since it was opened.
  return FormatText(Tr("%1 Load it again now?"), {refusal});
}

std::string RestoreQuestionText(const std::string& fileName, const std::string& backupFileName) {
  return FormatText(
      Tr("Replace \"%1\" with the backup \"%2\"? The file as it is now is backed up first."),
      {fileName, backupFileName});
}

std::string RestoredStatusText(const std::string& backupFileName,
                               const std::string& replacedBackupFileName) {
  return FormatText(Tr("Restored \"%1\"; the replaced file is in \"%2\"."),
                    {backupFileName, replacedBackupFileName});
}

std::string SavedStatusText(const std::string& fileName, const std::string& backupFileName) {
  return FormatText(Tr("Saved \"%1\"; the previous version is in \"%2\"."),
                    {fileName, backupFileName});
}

std::string PinnedDefaultSavedText(const std::string& serverName) {
  return FormatText(Tr("The file now names \"%1\" as the default account, so that the new order "
                       "keeps Thunderbird sending from it."),
                    {serverName});
}

std::string HeldAtOpenText(const std::string& profileFolder) {
  return FormatText(Tr("Thunderbird has the profile \"%1\" open: close Thunderbird before "
                       "saving, or Save will wait for it to close."),
                    {profileFolder});
}

std::string CannotSaveAtOpenText(const std::string& fileName, const std::string& reason) {
  // TRANSLATORS: %2 says why, as "it holds a NUL byte at offset 12".
  return FormatText(Tr("The file \"%1\" cannot be saved: %2."), {fileName, reason});
}

// The product's name stays as it is in every language.
std::string ProgramTitleText() { return "Thunderbird Quenmarch"; }

std::string WindowTitleText(const std::string& fileTitle) {
  return fileTitle + " \u2014 " + ProgramTitleText();
}

std::string RefusedNameCaption() { return std::string(Tr("Error")); }

std::string ListHintText() {
  return std::string(Tr("Select entry, then press Ctrl+Arrow to move it."));
}

std::string AccountListAccessibleName() { return std::string(Tr("Accounts")); }

std::string RowAccessibleText(const std::string& accountCaption, const std::string& markTip) {
  std::string text = accountCaption;
  std::size_t start = 0;
  while (start < markTip.size()) {
    std::size_t end = markTip.find('\n', start);
    if (end == std::string::npos) end = markTip.size();
    if (end > start) {
      // TRANSLATORS: what a screen reader says of an account's row: %1 is its
      // number (with the marks said so far), %2 one more of its marks, such as
      // "Default account".
      text = FormatText(Tr("%1, %2"), {text, markTip.substr(start, end - start)});
    }
    start = end + 1;
  }
  return text;
}

std::string RowInfoTipText(const std::string& markTip, const std::string& serverName,
                           const std::string& hostName, const std::string& identities) {
  std::string text = serverName + "\n" + hostName + "\n" + identities + "\n\n" + ListHintText();
  return markTip.empty() ? text : markTip + "\n\n" + text;
}

std::string RestoreBackupCaption() { return std::string(Tr("Restore Backup")); }

std::string BackupColumnTitle(int column) {
  switch (column) {
    case 0:
      // TRANSLATORS: the column with the time a backup was made.
      return std::string(Tr("Saved"));
    case 1:
      // TRANSLATORS: the column with a backup's size in bytes.
      return std::string(Tr("Size"));
    case 2:
      return std::string(Tr("Account order"));
    default:
      return {};
  }
}

BackupRowTexts BackupRowTextsOf(const BackupDescription& backup) {
  BackupRowTexts texts;
  texts.when = backup.entry.timeStamp;
  // "yyyy-mm-dd_hh-nn-ss" shown as "yyyy-mm-dd hh:nn:ss".
  if (texts.when.size() == 19) {
    texts.when[10] = ' ';
    texts.when[13] = ':';
    texts.when[16] = ':';
  }
  if (backup.entry.number > 1) texts.when += " (" + std::to_string(backup.entry.number) + ")";
  texts.size = std::to_string(backup.entry.size);
  for (const std::string& name : backup.serverNames) {
    texts.order += (texts.order.empty() ? "" : ", ") + name;
  }
  // TRANSLATORS: marks the backup that holds the same bytes as the file.
  if (backup.sameAsFile) texts.mark = Tr("= current file");
  return texts;
}

std::string WaitQuestionText(const std::string& refusal) {
  // TRANSLATORS: %1 says why the file was not saved: Thunderbird has the profile open.
  return FormatText(Tr("%1 Save the order as soon as Thunderbird has closed?"), {refusal});
}

std::string SaveWhenClosedButton() { return std::string(Tr("Save when Thunderbird closes")); }

std::string WaitingStatusText(const std::string& fileName) {
  return FormatText(Tr("Waiting for Thunderbird to close the profile of \"%1\"; the account "
                       "order is saved then."),
                    {fileName});
}

std::string SavedAfterCloseStatusText(const std::string& fileName,
                                      const std::string& backupFileName) {
  return FormatText(Tr("Thunderbird closed: saved \"%1\"; the previous version is in \"%2\"."),
                    {fileName, backupFileName});
}

std::string ChangedWhileWaitingText(const std::string& fileName) {
  return FormatText(Tr("Thunderbird changed the accounts of \"%1\" when it closed, so the order "
                       "was not saved. The file is loaded again with your order kept; check it "
                       "and save again."),
                    {fileName});
}

std::string AboutText(std::string_view version) {
  return FormatText(Tr("Thunderbird Quenmarch %1\n\nChanges the order in which Thunderbird lists "
                       "its mail accounts.\n\nLicensed under the MIT licence."),
                    {version});
}

}  // namespace quenmarch
