#include "save/save_preferences.h"

#include "prefs/file_error.h"
#include "prefs/text_list.h"
#include "save/account_order.h"
#include "save/file_replace.h"
#include "save/profile_guard.h"

namespace quenmarch {
namespace {

const char kFileNotChanged[] = " The file was not changed.";

// The number as a message can show it: a control byte (a NUL would end the
// message) as \xNN.
std::string Printable(const std::string& number) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string shown;
  for (const char c : number) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= ' ') {
      shown += c;
      continue;
    }
    shown += "\\x";
    shown += kHex[byte >> 4];
    shown += kHex[byte & 15];
  }
  return shown;
}

void RefuseUnwritableAccounts(const std::string& fileName,
                              const std::vector<std::string>& accountNumbers) {
  if (const std::string* number = FindUnwritableAccount(accountNumbers)) {
    throw SaveRefused("Cannot save file \"" + fileName + "\": the account number \"" +
                      Printable(*number) +
                      "\" holds a blank, a control character, a double quote or a comma, "
                      "which the account order cannot carry." +
                      kFileNotChanged);
  }
}

void RefuseNulByte(const std::string& fileName, std::string_view bytes) {
  const std::size_t offset = FindNulByte(bytes);
  if (offset == std::string_view::npos) return;
  throw SaveRefused("Cannot save file \"" + fileName + "\": it holds a NUL byte at offset " +
                    std::to_string(offset) +
                    " (counting from 0), and everything after it would be lost." + kFileNotChanged);
}

// Reads the file for a rewrite: FileError when it cannot be read, SaveRefused
// when it holds a NUL byte.
std::string ReadRewritableBytes(const std::string& fileName) {
  std::string bytes = ReadFileBytes(fileName);
  RefuseNulByte(fileName, bytes);
  return bytes;
}

void WriteBackup(const std::string& backupName, std::string_view bytes,
                 const std::string& fileName) {
  if (auto failure = WriteNewFileInOneStep(backupName, bytes, fileName)) {
    throw FileError("Cannot create backup file \"" + backupName + "\". " + failure->reason);
  }
}

[[noreturn]] void ThrowReplaceFailure(const std::string& fileName, const WriteFailure& failure) {
  if (failure.stage == WriteFailure::Stage::kWrite) {
    throw FileError("Stream write error on file \"" + fileName + "\". " + failure.reason);
  }
  throw FileError(CannotCreateFileText(fileName, failure.reason));
}

}  // namespace

void RefuseIfThunderbirdHoldsProfile(const std::string& prefsFileName) {
  const std::string profileFolder = ProfileFolderOf(prefsFileName);
  if (ThunderbirdHoldsProfile(profileFolder)) {
    throw SaveRefused(ThunderbirdRunningText(profileFolder));
  }
}

std::string SavePreferences(const std::string& fileName,
                            const std::vector<std::string>& accountNumbers, const Clock& clock) {
  return SavePreferences(fileName, accountNumbers, std::nullopt, clock);
}

std::string SavePreferences(const std::string& fileName,
                            const std::vector<std::string>& accountNumbers,
                            const std::optional<std::string>& defaultAccountNumber,
                            const Clock& clock) {
  const std::string backupName = BackupFileName(fileName, clock.Now());

  // Everything that can refuse runs before the backup, so a refused Save writes
  // nothing at all.
  RefuseUnwritableAccounts(fileName, accountNumbers);
  if (defaultAccountNumber) RefuseUnwritableAccounts(fileName, {*defaultAccountNumber});
  RefuseIfThunderbirdHoldsProfile(fileName);
  const std::string original = ReadRewritableBytes(fileName);
  if (auto failure = CheckMayReplace(fileName)) ThrowReplaceFailure(fileName, *failure);

  WriteBackup(backupName, original, fileName);

  // Read again: the rewrite starts from the file as it is now, not as loaded.
  const std::string current = ReadRewritableBytes(fileName);
  const std::string orderLine = AccountOrderLine(BuildAccountOrderText(accountNumbers));
  std::string rewritten = RewriteAccountOrder(current, orderLine);
  if (defaultAccountNumber) {
    rewritten = RewriteDefaultAccount(rewritten, DefaultAccountLine(*defaultAccountNumber));
  }
  if (auto failure = ReplaceFileInOneStep(fileName, rewritten)) {
    ThrowReplaceFailure(fileName, *failure);
  }
  return backupName;
}

}  // namespace quenmarch
