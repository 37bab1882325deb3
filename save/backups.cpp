#include "save/backups.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "prefs/file_error.h"
#include "prefs/preference_index.h"
#include "prefs/text_list.h"
#include "save/backup_file.h"
#include "save/file_replace.h"
#include "save/once_read.h"
#include "save/profile_guard.h"
#include "save/save_preferences.h"

namespace quenmarch {
namespace {

namespace fs = std::filesystem;

const char kFileNotChanged[] = " The file was not changed.";

// Larger than any preferences file: a file of a backup's name beyond it is not
// read, so that a huge one cannot fill the memory.
constexpr std::uint64_t kMaxBackupBytes = std::uint64_t{256} << 20;

// The backup as a path beside the real file: a bare name is looked for there.
fs::path BackupPath(const fs::path& realFile, const std::string& backup) {
  const fs::path given(backup);
  return given.has_parent_path() ? given : realFile.parent_path() / given;
}

bool SameFolder(const fs::path& a, const fs::path& b) {
  std::error_code error;
  return fs::equivalent(a.parent_path().empty() ? "." : a.parent_path(),
                        b.parent_path().empty() ? "." : b.parent_path(), error);
}

}  // namespace

std::vector<BackupEntry> ListBackups(const std::string& prefsFileName) {
  const fs::path real(ResolveFileName(prefsFileName));
  const fs::path folder = real.parent_path().empty() ? fs::path(".") : real.parent_path();
  const std::string base = real.filename().string();
  std::vector<BackupEntry> backups;
  std::error_code error;
  fs::directory_iterator entries(folder, error);
  if (error) {
    throw FileError(CannotOpenFileText(folder.string(), SystemReason(error.value())));
  }
  for (const fs::directory_entry& entry : entries) {
    const auto parts = ParseBackupFileName(base, entry.path().filename().string());
    std::error_code kindError;
    if (!parts || !entry.is_regular_file(kindError) || entry.is_symlink(kindError)) continue;
    backups.push_back(
        {entry.path().string(), parts->timeStamp, parts->number, entry.file_size(kindError)});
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

std::string RestoreBackup(const std::string& prefsFileName, const std::string& backup,
                          const Clock& clock) {
  const LocalDateTime now = clock.Now();
  const fs::path real(ResolveFileName(prefsFileName));
  const fs::path backupPath = BackupPath(real, backup);
  const std::string refusal = "Cannot restore \"" + backup + "\" to \"" + prefsFileName + "\": ";
  if (!ParseBackupFileName(real.filename().string(), backupPath.filename().string()) ||
      !SameFolder(backupPath, real)) {
    throw SaveRefused(refusal + "it is not a backup of that file." + kFileNotChanged);
  }
  // Opened once, no link followed: the file checked is the file restored, even
  // where another user may swap the name.
  const OnceRead restored =
      ReadRegularFileOnce(backupPath.string(), kMaxBackupBytes, real.string());
  switch (restored.kind) {
    case OnceRead::Kind::kRead:
      break;
    case OnceRead::Kind::kNotRegular:
      throw SaveRefused(refusal + "it is not a regular file." + kFileNotChanged);
    case OnceRead::Kind::kOtherOwner:
      throw SaveRefused(refusal + "it belongs to another user than the file." + kFileNotChanged);
    case OnceRead::Kind::kTooLarge:
      throw SaveRefused(refusal + "it is larger than 256 MiB, more than a preferences file holds." +
                        kFileNotChanged);
  }

  RefuseIfThunderbirdHoldsProfile(prefsFileName);
  // The file is replaced only while it is still the version backed up here.
  const std::optional<FileStamp> currentStamp = StampFile(real.string());
  const std::string current = ReadFileBytes(prefsFileName);
  RefuseUnlessMayReplace(prefsFileName, real.string());

  RemoveLeftoverTempFiles(real.string());
  const std::string newBackup = CreateBackupFile(real.string(), now, current);
  // The backup's bytes as they are: a restore is not a Save of an order.
  if (auto failure = ReplaceFileInOneStep(real.string(), restored.bytes, currentStamp)) {
    ThrowReplaceFailure(prefsFileName, *failure);
  }
  return newBackup;
}

}  // namespace quenmarch
