#pragma once

// POSIX only: the call that gives a backup its name as a second link to the
// file, behind a seam so that a test can give the errors of a file system
// without links (a FAT disk, another device), which a test machine cannot mount.

#include <unistd.h>

namespace quenmarch {

struct LinkCalls {
  int (*link)(const char* existing, const char* name) = &::link;
};

// The call LinkNewName makes; the system's own unless a test set another.
LinkCalls& CurrentLinkCalls();

}  // namespace quenmarch
