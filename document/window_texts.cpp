#include "document/window_texts.h"

#include "save/backups.h"

namespace quenmarch {

std::string UserJsQuestionText(const std::string& overridesText) {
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
  return "Restored \"" + backupFileName + "\"; the replaced file is in \"" +
         replacedBackupFileName + "\".";
}

std::string SavedStatusText(const std::string& fileName, const std::string& backupFileName) {
  return "Saved \"" + fileName + "\"; the previous version is in \"" + backupFileName + "\".";
}

std::string PinnedDefaultSavedText(const std::string& serverName) {
  return "The file now names \"" + serverName +
         "\" as the default account, so that the new order keeps Thunderbird sending from it.";
}

std::string HeldAtOpenText(const std::string& profileFolder) {
  return "Thunderbird has the profile \"" + profileFolder +
         "\" open: close Thunderbird before saving, or Save will wait for it to close.";
}

std::string CannotSaveAtOpenText(const std::string& fileName, const std::string& reason) {
  return "The file \"" + fileName + "\" cannot be saved: " + reason + ".";
}

std::string ProgramTitleText() { return "Thunderbird Quenmarch"; }

std::string WindowTitleText(const std::string& fileTitle) {
  return fileTitle + " \u2014 " + ProgramTitleText();
}

std::string RefusedNameCaption() { return "Error"; }

std::string ListHintText() { return "Select entry, then press Ctrl+Arrow to move it."; }

std::string RowInfoTipText(const std::string& markTip, const std::string& serverName,
                           const std::string& hostName, const std::string& identities) {
  std::string text = serverName + "\n" + hostName + "\n" + identities + "\n\n" + ListHintText();
  return markTip.empty() ? text : markTip + "\n\n" + text;
}

std::string RestoreBackupCaption() { return "Restore Backup"; }

std::string BackupColumnTitle(int column) {
  switch (column) {
    case 0:
      return "Saved";
    case 1:
      return "Size";
    case 2:
      return "Account order";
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
  if (backup.sameAsFile) texts.mark = "= current file";
  return texts;
}

std::string WaitQuestionText(const std::string& refusal) {
  return refusal + " Save the order as soon as Thunderbird has closed?";
}

std::string SaveWhenClosedButton() { return "Save when Thunderbird closes"; }

std::string WaitingStatusText(const std::string& fileName) {
  return "Waiting for Thunderbird to close the profile of \"" + fileName +
         "\"; the account order is saved then.";
}

std::string SavedAfterCloseStatusText(const std::string& fileName,
                                      const std::string& backupFileName) {
  return "Thunderbird closed: saved \"" + fileName + "\"; the previous version is in \"" +
         backupFileName + "\".";
}

std::string ChangedWhileWaitingText(const std::string& fileName) {
  return "Thunderbird changed the accounts of \"" + fileName +
         "\" when it closed, so the order was not saved. The file is loaded again with your "
         "order kept; check it and save again.";
}

std::string AboutText(std::string_view version) {
  return "Thunderbird Quenmarch " + std::string(version) +
         "\n\nChanges the order in which Thunderbird lists its mail accounts.\n\n"
         "Licensed under the MIT licence.";
}

}  // namespace quenmarch
