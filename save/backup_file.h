#pragma once

// The one place that names backups: every backup of a file, whoever makes it,
// takes its name here.

#include <optional>
#include <string>
#include <string_view>

#include "save/clock.h"
#include "save/file_replace.h"

namespace quenmarch {

// The file name, ".", the time stamp, then ".backup" for the first backup of
// that second and ".<number>.backup" (2, 3, …) for the later ones, so that the
// names still sort by time.
std::string BackupFileName(const std::string& fileName, const LocalDateTime& time, int number = 1);

// What a backup's own name says: its time stamp and number. Null when the name
// is not a backup name of the file. Both are plain names, without a folder.
struct BackupNameParts {
  std::string timeStamp;  // "yyyy-mm-dd_hh-nn-ss"
  int number = 1;
};
std::optional<BackupNameParts> ParseBackupFileName(std::string_view fileBaseName,
                                                   std::string_view candidateBaseName);

// Gives a new backup of fileName its name: calls claim with the names of
// BackupFileName for numbers 1, 2, 3, … until one is claimed. claim must check and
// create in one step (an exclusive create, link() or a rename that fails on an
// existing name), so that no existing file is replaced and two Saves racing
// cannot take one name. Returns the claimed name, or null (a failed claim, or
// every number taken); lastTried is the name tried last.
std::optional<std::string> ClaimBackupName(const std::string& fileName, const LocalDateTime& time,
                                           const ClaimFunction& claim, std::string& lastTried);

// Writes the bytes as a new backup of fileName, with its permission bits, under
// the first free name of the time; returns the name. Throws FileError "Cannot
// create backup file ..." when it cannot be made; nothing is then left behind.
std::string CreateBackupFile(const std::string& fileName, const LocalDateTime& time,
                             std::string_view bytes);

// A backup just made: its name, and whether it is a second name of the file
// itself (a hard link) rather than a copy.
struct MadeBackup {
  std::string name;
  bool linked = false;
};

// A new backup of fileName holding bytes, the file's content as read while its
// stamp was readStamp: a hard link to the file when it still is that file,
// unchanged (nothing written, the bytes and the time stamp exact); else (no
// stamp, a file system without links, a file replaced or written since the
// read, a file with a name elsewhere) a copy of the bytes, as CreateBackupFile
// makes it. Throws as that does.
MadeBackup CreateBackupOf(const std::string& fileName, const LocalDateTime& time,
                          std::string_view bytes, const std::optional<FileStamp>& readStamp);

// Turns every backup of fileName that is still a second name of it (a Save
// killed between its linked backup and its rename leaves one) into a copy of
// its own, holding bytes, the file's content while its stamp is stamp: a write
// into the file in place would otherwise change the backup too. One that cannot
// be separated stays; the Save's own backup is then a copy.
void SeparateLinkedBackups(const std::string& fileName, std::string_view bytes,
                           const FileStamp& stamp);

}  // namespace quenmarch
