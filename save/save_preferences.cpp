#include "save/save_preferences.h"

#include <algorithm>
#include <iterator>

#include "prefs/file_error.h"
#include "prefs/preference_index.h"
#include "prefs/text_list.h"
#include "save/account_order.h"
#include "save/backup_file.h"
#include "save/byte_sink.h"
#include "save/file_paths.h"
#include "save/file_replace.h"
#include "save/profile_guard.h"
#include "translation/translate.h"

namespace quenmarch {
namespace {

// Ends each refusal: the sentence that the file is as it was.
std::string FileNotChanged() { return " " + std::string(Tr("The file was not changed.")); }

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
    throw SaveRefused(FormatText(Tr("Cannot save file \"%1\": the account number \"%2\" holds a "
                                    "blank, a control character, a double quote or a comma, "
                                    "which the account order cannot carry."),
                                 {fileName, Printable(*number)}) +
                      FileNotChanged());
  }
}

void RefuseNulByte(const std::string& fileName, std::string_view bytes) {
  const std::size_t offset = FindNulByte(bytes);
  if (offset == std::string_view::npos) return;
  throw SaveRefused(FormatText(Tr("Cannot save file \"%1\": it holds a NUL byte at offset %2 "
                                  "(counting from 0), and everything after it would be lost."),
                               {fileName, std::to_string(offset)}) +
                    FileNotChanged());
}

// The file as the Save read it, and its stamp when the read is known to have seen
// one unchanged file from start to end (the same stamp before and after).
struct ReadFile {
  FileBytes bytes;
  std::optional<FileStamp> stamp;
};

std::string ChangedMeanwhileText(const std::string& fileName, const std::string& how) {
  // TRANSLATORS: %2 says how, as "another program wrote it while it was read".
  return FormatText(Tr("The file \"%1\" has changed since it was opened: %2. Open it again to "
                       "see its accounts."),
                    {fileName, how}) +
         FileNotChanged();
}

// Reads the file for a rewrite: FileError when it cannot be read, SaveRefused
// when it holds a NUL byte, FileChangedSinceOpened when another program wrote
// or replaced it during the read (the bytes may be half of each version).
ReadFile ReadRewritableFile(const std::string& fileName) {
  ReadFile read;
  const std::optional<FileStamp> before = StampFile(fileName);
  read.bytes = ReadWholeFile(fileName);
  RefuseNulByte(fileName, read.bytes.View());
  if (before && StampFile(fileName) != before) {
    throw FileChangedSinceOpened(ChangedMeanwhileText(
        fileName, std::string(Tr("another program wrote it while it was read"))));
  }
  read.stamp = before;
  return read;
}

// Takes back a backup made as a link when the Save fails before the file is
// replaced: the file still holds those bytes, and a backup must never change,
// as a second name of a file that someone might write in place could.
class LinkedBackupGuard {
 public:
  LinkedBackupGuard(const MadeBackup& backup, const std::string& realFileName)
      : backup_(backup), realFileName_(realFileName) {}
  LinkedBackupGuard(const LinkedBackupGuard&) = delete;
  LinkedBackupGuard& operator=(const LinkedBackupGuard&) = delete;
  ~LinkedBackupGuard() {
    if (backup_.linked && !kept_) RemoveLinkedName(backup_.name, realFileName_);
  }
  void Keep() { kept_ = true; }

 private:
  const MadeBackup& backup_;
  const std::string& realFileName_;
  bool kept_ = false;
};

std::vector<std::string> Sorted(std::vector<std::string> items) {
  std::sort(items.begin(), items.end());
  return items;
}

// "account4 and account5": the keys as the order line names them.
std::string AccountKeys(const std::vector<std::string>& numbers) {
  std::string text;
  for (std::size_t i = 0; i < numbers.size(); ++i) {
    // TRANSLATORS: between the last two items of a list, as "account4 and account5".
    if (i > 0) text += i + 1 == numbers.size() ? Tr(" and ") : ", ";
    text += "account" + Printable(numbers[i]);
  }
  return text;
}

// The rows must name exactly the accounts the file holds now: an account added
// since the file was loaded would be left out of the order line, and Thunderbird
// would no longer show it. Other lines may have changed; the rewrite keeps them.
void RefuseChangedAccounts(const std::string& fileName, const PreferenceIndex& now,
                           const std::vector<std::string>& accountNumbers) {
  std::vector<std::string> inFile;
  inFile.reserve(static_cast<std::size_t>(now.AccountGroups().Count()));
  for (int i = 0; i < now.AccountGroups().Count(); ++i) {
    inFile.push_back(now.AccountGroups().KeyAt(i));
  }
  inFile = Sorted(std::move(inFile));
  const std::vector<std::string> inRows = Sorted(accountNumbers);
  if (inFile == inRows) return;
  std::vector<std::string> added;
  std::vector<std::string> gone;
  std::set_difference(inFile.begin(), inFile.end(), inRows.begin(), inRows.end(),
                      std::back_inserter(added));
  std::set_difference(inRows.begin(), inRows.end(), inFile.begin(), inFile.end(),
                      std::back_inserter(gone));
  std::string what;
  if (gone.empty()) {
    // TRANSLATORS: %1 lists account keys, as "account4 and account5".
    what = FormatText(Tr("it now also holds %1"), {AccountKeys(added)});
  } else if (added.empty()) {
    what = FormatText(Tr("it no longer holds %1"), {AccountKeys(gone)});
  } else {
    what = FormatText(Tr("it now also holds %1, and no longer holds %2"),
                      {AccountKeys(added), AccountKeys(gone)});
  }
  throw FileChangedSinceOpened(ChangedMeanwhileText(fileName, what));
}

// Checks what the bytes hold against the rows; refuses a file that is no profile.
void RefuseUnsavableContent(const std::string& fileName, std::string_view bytes,
                            const std::vector<std::string>& accountNumbers) {
  PreferenceIndex index;
  index.LoadPreferencesFromBorrowedBytes(bytes);
  if (index.HoldsNoAccounts()) {
    throw SaveRefused(CannotSaveNoAccountsText(fileName));
  }
  RefuseChangedAccounts(fileName, index, accountNumbers);
}

void RefuseHeldProfile(const std::string& realFileName) {
  const std::string profileFolder = FolderOf(realFileName);
  if (ThunderbirdHoldsProfile(profileFolder)) {
    throw ProfileHeld(ThunderbirdRunningText(profileFolder));
  }
}

struct CheckedSave {
  ReadFile read;
  bool changesFile = false;
};

// The refusals of a Save, in its order, without the write.
CheckedSave CheckSave(const std::string& fileName, const PrefsRewrite& rewrite) {
  const std::string realFileName = ResolveFileName(fileName);
  CheckedSave checked{ReadRewritableFile(fileName), false};
  const std::string_view bytes = checked.read.bytes.View();
  rewrite.refuseContent(bytes);
  checked.changesFile = rewrite.changesFile(bytes);
  if (checked.changesFile) {
    RefuseHeldProfile(realFileName);
    RefuseUnlessMayReplace(fileName, realFileName);
  }
  return checked;
}

}  // namespace

PrefsRewrite AccountOrderRewrite(const std::string& fileName,
                                 const std::vector<std::string>& accountNumbers,
                                 const std::optional<std::string>& defaultAccountNumber) {
  RefuseUnwritableAccounts(fileName, accountNumbers);
  if (defaultAccountNumber) RefuseUnwritableAccounts(fileName, {*defaultAccountNumber});
  std::string orderText = BuildAccountOrderText(accountNumbers);
  std::string orderLine = AccountOrderLine(orderText);
  std::optional<std::string> defaultKey;
  std::optional<std::string> defaultLine;
  if (defaultAccountNumber) {
    defaultKey = "account" + *defaultAccountNumber;
    defaultLine = DefaultAccountLine(*defaultAccountNumber);
  }
  return {[fileName, accountNumbers](std::string_view bytes) {
            RefuseUnsavableContent(fileName, bytes, accountNumbers);
          },
          [orderText = std::move(orderText), defaultKey](std::string_view bytes) {
            return RewriteChangesPrefs(bytes, orderText, defaultKey);
          },
          [orderLine = std::move(orderLine), defaultLine](std::string_view bytes, ByteSink& sink) {
            PutRewrittenPrefs(bytes, orderLine, defaultLine, sink);
          }};
}

bool RewriteWouldChangeFile(const std::string& fileName, const PrefsRewrite& rewrite) {
  return CheckSave(fileName, rewrite).changesFile;
}

SavePreview PreviewRewrite(const std::string& fileName, const PrefsRewrite& rewrite) {
  const CheckedSave checked = CheckSave(fileName, rewrite);
  SavePreview preview{std::string(checked.read.bytes.View()), {}, checked.changesFile};
  if (!checked.changesFile) return preview;
  StringSink sink(preview.after);
  rewrite.put(preview.before, sink);
  return preview;
}

bool SaveWouldChangeFile(const std::string& fileName,
                         const std::vector<std::string>& accountNumbers,
                         const std::optional<std::string>& defaultAccountNumber) {
  return RewriteWouldChangeFile(
      fileName, AccountOrderRewrite(fileName, accountNumbers, defaultAccountNumber));
}

SavePreview PreviewSave(const std::string& fileName, const std::vector<std::string>& accountNumbers,
                        const std::optional<std::string>& defaultAccountNumber) {
  return PreviewRewrite(fileName,
                        AccountOrderRewrite(fileName, accountNumbers, defaultAccountNumber));
}

[[noreturn]] void ThrowReplaceFailure(const std::string& fileName, const WriteFailure& failure) {
  switch (failure.stage) {
    case WriteFailure::Stage::kReadOnly:
      // TRANSLATORS: %2 is the reason, as "it is read-only".
      throw SaveRefused(FormatText(Tr("Cannot save file \"%1\": %2."), {fileName, failure.reason}) +
                        FileNotChanged());
    case WriteFailure::Stage::kWrite:
      throw FileError(
          FormatText(Tr("Stream write error on file \"%1\". %2"), {fileName, failure.reason}));
    case WriteFailure::Stage::kChanged:
      throw FileChangedSinceOpened(ChangedMeanwhileText(fileName, failure.reason));
    case WriteFailure::Stage::kCreate:
      break;
  }
  throw FileError(CannotCreateFileText(fileName, failure.reason));
}

void RefuseUnlessMayReplace(const std::string& fileName, const std::string& realFileName) {
  if (auto failure = CheckMayReplace(realFileName)) ThrowReplaceFailure(fileName, *failure);
}

std::string NoAccountsText(const std::string& fileName) {
  return FormatText(Tr("The file \"%1\" holds no Thunderbird accounts."), {fileName});
}

std::string CannotSaveNoAccountsText(const std::string& fileName) {
  return FormatText(Tr("Cannot save file \"%1\": it holds no Thunderbird accounts."), {fileName}) +
         FileNotChanged();
}

void RefuseIfThunderbirdHoldsProfile(const std::string& prefsFileName) {
  RefuseHeldProfile(ResolveFileName(prefsFileName));
}

std::string SavePreferences(const std::string& fileName,
                            const std::vector<std::string>& accountNumbers, const Clock& clock) {
  return SavePreferences(fileName, accountNumbers, std::nullopt, clock);
}

std::string SavePreferences(const std::string& fileName,
                            const std::vector<std::string>& accountNumbers,
                            const std::optional<std::string>& defaultAccountNumber,
                            const Clock& clock) {
  return SaveRewrittenPrefs(
      fileName, AccountOrderRewrite(fileName, accountNumbers, defaultAccountNumber), clock);
}

std::string SaveRewrittenPrefs(const std::string& fileName, const PrefsRewrite& rewrite,
                               const Clock& clock) {
  const LocalDateTime now = clock.Now();
  // Resolved once: a link into another folder is guarded and backed up there.
  const std::string realFileName = ResolveFileName(fileName);

  // Everything that can refuse runs before the backup, so a refused Save writes
  // nothing at all.
  RefuseHeldProfile(realFileName);
  // One read: the checks, the backup and the rewrite all take these bytes.
  const ReadFile read = ReadRewritableFile(fileName);
  const std::string_view bytes = read.bytes.View();
  rewrite.refuseContent(bytes);
  RefuseUnlessMayReplace(fileName, realFileName);

  RemoveLeftoverTempFiles(realFileName);
  if (read.stamp) SeparateLinkedBackups(realFileName, bytes, *read.stamp);
  const MadeBackup backup = CreateBackupOf(realFileName, now, bytes, read.stamp);
  LinkedBackupGuard backupGuard(backup, realFileName);

  const auto failure = ReplaceFileInOneStep(
      realFileName, [&](ByteSink& sink) { rewrite.put(bytes, sink); }, read.stamp);
  if (failure) ThrowReplaceFailure(fileName, *failure);
  backupGuard.Keep();
  return backup.name;
}

std::string PrintableBytes(const std::string& text) { return Printable(text); }

}  // namespace quenmarch
