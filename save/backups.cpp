#include "save/backups.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <system_error>
#include <utility>

#include "prefs/file_error.h"
#include "prefs/path_text.h"
#include "prefs/preference_index.h"
#include "prefs/text_list.h"
#include "save/backup_file.h"
#include "save/file_replace.h"
#include "save/folder_files.h"
#include "save/once_read.h"
#include "save/profile_guard.h"
#include "save/save_preferences.h"
#include "translation/translate.h"

namespace quenmarch {
namespace {

namespace fs = std::filesystem;

// Ends each refusal: the sentence that the file is as it was.
std::string FileNotChanged() { return " " + std::string(Tr("The file was not changed.")); }

// Larger than any preferences file: a file of a backup's name beyond it is not
// read, so that a huge one cannot fill the memory.
constexpr std::uint64_t kMaxBackupBytes = std::uint64_t{256} << 20;

// The backup as a path beside the real file: a bare name is looked for there.
fs::path BackupPath(const fs::path& realFile, const std::string& backup) {
  const fs::path given = PathFromUtf8(backup);
  return given.has_parent_path() ? given : realFile.parent_path() / given;
}

bool SameFolder(const fs::path& a, const fs::path& b) {
  std::error_code error;
  return fs::equivalent(a.parent_path().empty() ? "." : a.parent_path(),
                        b.parent_path().empty() ? "." : b.parent_path(), error);
}

}  // namespace

std::vector<BackupEntry> ListBackups(const std::string& prefsFileName) {
  const fs::path real = PathFromUtf8(ResolveFileName(prefsFileName));
  const fs::path folder = real.parent_path().empty() ? fs::path(".") : real.parent_path();
  const std::string base = Utf8FromPath(real.filename());
  std::vector<BackupEntry> backups;
  for (const FolderFile& file : RegularFilesIn(Utf8FromPath(folder))) {
    const auto parts = ParseBackupFileName(base, file.name);
    if (!parts) continue;
    backups.push_back({Utf8FromPath(folder / PathFromUtf8(file.name)), parts->timeStamp,
                       parts->number, file.size});
  }
  std::sort(backups.begin(), backups.end(), [](const BackupEntry& a, const BackupEntry& b) {
    if (a.timeStamp != b.timeStamp) return a.timeStamp > b.timeStamp;
    return a.number > b.number;
  });
  return backups;
}

std::vector<BackupDescription> DescribeBackups(const std::string& prefsFileName) {
  std::string current;
  try {
    current = ReadFileBytes(prefsFileName);
  } catch (const FileError&) {
    // Then no backup is the file's twin.
  }
  std::vector<BackupDescription> described;
  for (BackupEntry& entry : ListBackups(prefsFileName)) {
    BackupDescription description{std::move(entry), {}, false};
    try {
      const OnceRead read =
          ReadRegularFileOnce(description.entry.path, kMaxBackupBytes, prefsFileName);
      if (read.kind != OnceRead::Kind::kRead) {
        described.push_back(std::move(description));
        continue;
      }
      const std::string& bytes = read.bytes;
      description.sameAsFile = bytes == current;
      PreferenceIndex index;
      index.LoadPreferencesFromBytes(bytes);
      for (int i = 0; i < index.AccountGroups().Count(); ++i) {
        description.serverNames.push_back(
            index.GetAccountServerName(index.AccountGroups().KeyAt(i)));
      }
    } catch (const FileError&) {
      // Listed all the same, without its accounts.
    }
    described.push_back(std::move(description));
  }
  return described;
}

namespace {

struct CheckedRestore {
  fs::path real;
  RestorePreview bytes;
  std::optional<FileStamp> currentStamp;  // the file's version the restore replaces
};

// Every refusal of a restore, in its order, and the bytes it would put back.
CheckedRestore CheckRestore(const std::string& prefsFileName, const std::string& backup) {
  CheckedRestore checked{PathFromUtf8(ResolveFileName(prefsFileName)), {}, std::nullopt};
  const fs::path backupPath = BackupPath(checked.real, backup);
  const auto refuse = [&](std::string_view text) {
    return SaveRefused(FormatText(text, {backup, prefsFileName}) + FileNotChanged());
  };
  if (!ParseBackupFileName(Utf8FromPath(checked.real.filename()),
                           Utf8FromPath(backupPath.filename())) ||
      !SameFolder(backupPath, checked.real)) {
    throw refuse(Tr("Cannot restore \"%1\" to \"%2\": it is not a backup of that file."));
  }
  // Opened once, no link followed: the file checked is the file restored, even
  // where another user may swap the name.
  OnceRead restored =
      ReadRegularFileOnce(Utf8FromPath(backupPath), kMaxBackupBytes, Utf8FromPath(checked.real));
  switch (restored.kind) {
    case OnceRead::Kind::kRead:
      break;
    case OnceRead::Kind::kNotRegular:
      throw refuse(Tr("Cannot restore \"%1\" to \"%2\": it is not a regular file."));
    case OnceRead::Kind::kOtherOwner:
      throw refuse(
          Tr("Cannot restore \"%1\" to \"%2\": it belongs to another user than the file."));
    case OnceRead::Kind::kTooLarge:
      throw refuse(
          Tr("Cannot restore \"%1\" to \"%2\": it is larger than 256 MiB, more than a "
             "preferences file holds."));
  }

  RefuseIfThunderbirdHoldsProfile(prefsFileName);
  // The file is replaced only while it is still the version backed up here.
  checked.currentStamp = StampFile(Utf8FromPath(checked.real));
  checked.bytes.before = ReadFileBytes(prefsFileName);
  RefuseUnlessMayReplace(prefsFileName, Utf8FromPath(checked.real));
  checked.bytes.after = std::move(restored.bytes);
  return checked;
}

}  // namespace

RestorePreview PreviewRestore(const std::string& prefsFileName, const std::string& backup) {
  return CheckRestore(prefsFileName, backup).bytes;
}

std::string RestoreBackup(const std::string& prefsFileName, const std::string& backup,
                          const Clock& clock) {
  const LocalDateTime now = clock.Now();
  const CheckedRestore checked = CheckRestore(prefsFileName, backup);
  const std::string real = Utf8FromPath(checked.real);

  RemoveLeftoverTempFiles(real);
  const std::string newBackup = CreateBackupFile(real, now, checked.bytes.before);
  // The backup's bytes as they are: a restore is not a Save of an order.
  if (auto failure = ReplaceFileInOneStep(real, checked.bytes.after, checked.currentStamp)) {
    ThrowReplaceFailure(prefsFileName, *failure);
  }
  return newBackup;
}

std::vector<std::string> PruneBackups(const std::string& prefsFileName, std::size_t keep) {
  if (keep < 1) keep = 1;
  const std::vector<BackupEntry> backups = ListBackups(prefsFileName);
  std::vector<std::string> removed;
  for (std::size_t i = keep; i < backups.size(); ++i) {
    std::error_code error;
    if (!fs::remove(PathFromUtf8(backups[i].path), error) && error) {
      throw PruneFailed(FormatText(Tr("Cannot remove file \"%1\". %2"),
                                   {backups[i].path, SystemReason(error.value())}),
                        std::move(removed));
    }
    removed.push_back(backups[i].path);
  }
  return removed;
}

}  // namespace quenmarch
