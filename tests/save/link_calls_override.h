#pragma once

// Puts other link calls in place for the life of the object: the errors of a
// file system without links, or a file replaced at the moment of the link,
// which no test machine gives on demand.

#include <cerrno>

#include "save/link_calls_posix.h"

namespace quenmarch::test {

class LinkCallsOverride {
 public:
  explicit LinkCallsOverride(int (*link)(const char* existing, const char* name))
      : saved_(CurrentLinkCalls()) {
    CurrentLinkCalls().link = link;
  }
  explicit LinkCallsOverride(const LinkCalls& calls) : saved_(CurrentLinkCalls()) {
    CurrentLinkCalls() = calls;
  }
  LinkCallsOverride(const LinkCallsOverride&) = delete;
  LinkCallsOverride& operator=(const LinkCallsOverride&) = delete;
  ~LinkCallsOverride() { CurrentLinkCalls() = saved_; }

 private:
  LinkCalls saved_;
};

// The answers of a FAT disk: no hard links (EPERM), no O_TMPFILE
// (EOPNOTSUPP); a rename that never replaces works there.
inline LinkCalls FatCalls() {
  LinkCalls calls;
  calls.link = [](const char*, const char*) {
    errno = EPERM;
    return -1;
  };
  calls.linkat = [](int, const char*, int, const char*, int) {
    errno = EPERM;
    return -1;
  };
  calls.openUnnamed = [](const char*) {
    errno = EOPNOTSUPP;
    return -1;
  };
  return calls;
}

// A share that has neither links nor a rename that never replaces (EINVAL).
inline LinkCalls NoLinksNorExclusiveRenameCalls() {
  LinkCalls calls = FatCalls();
  calls.renameNoReplace = [](const char*, const char*) {
    errno = EINVAL;
    return -1;
  };
  return calls;
}

}  // namespace quenmarch::test
