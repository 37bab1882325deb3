#pragma once

// Real files in a fresh temporary folder, a frozen clock, and a child process
// for the operations a test must not do in its own process (run as another
// user, hold a lock, mount a small disk).

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "save/clock.h"

namespace quenmarch::test {

class FrozenClock final : public Clock {
 public:
  explicit FrozenClock(LocalDateTime time) : time_(time) {}
  LocalDateTime Now() const override { return time_; }

 private:
  LocalDateTime time_;
};

// 5 March 2024, 14:07:09.
inline constexpr LocalDateTime kMarchFifth{2024, 3, 5, 14, 7, 9};
inline constexpr char kMarchFifthSuffix[] = ".2024-03-05_14-07-09.backup";

// A fresh folder named after the running test, removed afterwards.
class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::string File(const std::string& name) const { return (path_ / name).string(); }
  // The names in the folder, sorted.
  std::vector<std::string> Names() const;

 private:
  std::filesystem::path path_;
};

void WriteBytes(const std::string& path, const std::string& bytes);
std::string ReadBytes(const std::string& path);

// What a child process reported through its pipe, and how it ended.
struct ChildResult {
  std::string output;
  int exitCode = -1;  // -1 when it did not exit normally
};

// Runs the body in a forked child and returns the text it returned; an
// exception escaping the body is reported as "threw: <what>" with exit code 1.
ChildResult RunInChild(const std::function<std::string()>& body);

inline constexpr unsigned kNobody = 65534;

// Drops to the user and group "nobody"; false when that is not possible.
bool BecomeNobody();

}  // namespace quenmarch::test
