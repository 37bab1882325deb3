#pragma once

// Puts another link call in place for the life of the object: the errors of a
// file system without links, or a file replaced at the moment of the link,
// which no test machine gives on demand.

#include "save/link_calls_posix.h"

namespace quenmarch::test {

class LinkCallsOverride {
 public:
  explicit LinkCallsOverride(int (*link)(const char* existing, const char* name))
      : saved_(CurrentLinkCalls()) {
    CurrentLinkCalls().link = link;
  }
  LinkCallsOverride(const LinkCallsOverride&) = delete;
  LinkCallsOverride& operator=(const LinkCallsOverride&) = delete;
  ~LinkCallsOverride() { CurrentLinkCalls() = saved_; }

 private:
  LinkCalls saved_;
};

}  // namespace quenmarch::test
