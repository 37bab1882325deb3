#pragma once

// POSIX only: the calls that give a written file or a backup its name, behind a
// seam so that a test can give the answers of a file system without hard links
// (a FAT disk, some network shares, another device), which a test machine
// cannot mount.

#include <unistd.h>

namespace quenmarch {

// open(folder, O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600).
int OpenUnnamedFile(const char* folder);
// renameat2(from, to, RENAME_NOREPLACE): fails with EEXIST on a taken name.
int RenameNoReplace(const char* from, const char* to);

struct LinkCalls {
  int (*link)(const char* existing, const char* name) = &::link;
  int (*linkat)(int fromFolder, const char* from, int toFolder, const char* to,
                int flags) = &::linkat;
  int (*openUnnamed)(const char* folder) = &OpenUnnamedFile;
  int (*renameNoReplace)(const char* from, const char* to) = &RenameNoReplace;
};

// The calls the Save makes; the system's own unless a test set others.
LinkCalls& CurrentLinkCalls();

}  // namespace quenmarch
