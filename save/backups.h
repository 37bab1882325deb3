#pragma once

// The backups that Saves left beside a preferences file, and putting one back.

#include <cstdint>
#include <string>
#include <vector>

#include "prefs/file_error.h"
#include "save/clock.h"

namespace quenmarch {

struct BackupEntry {
  std::string path;       // folder and name
  std::string timeStamp;  // "yyyy-mm-dd_hh-nn-ss", from the name
  int number = 1;         // 1, or the N of ".N.backup"
  std::uintmax_t size = 0;
};

// The regular files beside the real file (links resolved) whose names are backup
// names of it, newest first: by time stamp, then by number. Other files, folders
// and links are left out. Throws FileError when the folder cannot be read.
std::vector<BackupEntry> ListBackups(const std::string& prefsFileName);

// A backup as the window lists it: the server names of its accounts in its
// order, and whether its bytes are those of the file now.
struct BackupDescription {
  BackupEntry entry;
  std::vector<std::string> serverNames;  // empty when it cannot be read now
  bool sameAsFile = false;
};
std::vector<BackupDescription> DescribeBackups(const std::string& prefsFileName);

// Puts the backup (its name, or its path) back as the file, byte for byte, through
// the same checks and one-step replace as a Save, after a new backup of the file
// as it is now; returns that new backup's name. Refuses (SaveRefused) a backup
// that belongs to another file, is not a regular file, a held profile and a
// read-only file; in every refusal and failure both files are as they were.
std::string RestoreBackup(const std::string& prefsFileName, const std::string& backup,
                          const Clock& clock);

// What RestoreBackup would do, found without writing anything: every refusal
// runs and throws as there.
struct RestorePreview {
  std::string before;  // the file now
  std::string after;   // the backup's bytes
};
RestorePreview PreviewRestore(const std::string& prefsFileName, const std::string& backup);

// Removing backups stopped at one that could not be removed: the message names it
// and gives the system's reason; removed holds the ones already gone.
class PruneFailed : public FileError {
 public:
  PruneFailed(const std::string& message, std::vector<std::string> removed)
      : FileError(message), removed_(std::move(removed)) {}
  const std::vector<std::string>& Removed() const { return removed_; }

 private:
  std::vector<std::string> removed_;
};

// Removes every backup of the file (as ListBackups finds them) but the newest
// `keep`, never fewer than one kept; returns the paths removed, oldest last.
// Nothing else in the folder is touched. Throws FileError when the folder cannot
// be read, PruneFailed when a backup cannot be removed.
std::vector<std::string> PruneBackups(const std::string& prefsFileName, std::size_t keep);

}  // namespace quenmarch
