// The store as two programs see it: a value written by one is read by the
// next, and writers running at once all succeed without harming the file.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "regtools/zorRegyTools.h"
#include "temp_store.h"

extern char** environ;

namespace {

// A running probe; its standard output goes to a pipe.
class TProbe {
 public:
  explicit TProbe(std::vector<std::string> args) {
    args.insert(args.begin(), REGTOOLS_PROBE);
    std::vector<char*> argv;
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    int fds[2];
    if (pipe(fds) != 0) throw std::runtime_error("pipe failed");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    const int status = posix_spawn(&pid_, REGTOOLS_PROBE, &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    out_ = fds[0];
    if (status != 0) {
      close(out_);
      throw std::runtime_error("posix_spawn failed");
    }
  }
  ~TProbe() {
    Wait();
    close(out_);
  }
  TProbe(const TProbe&) = delete;
  TProbe& operator=(const TProbe&) = delete;

  bool HasExited() {
    int status = 0;
    if (pid_ <= 0) return true;
    if (waitpid(pid_, &status, WNOHANG) != pid_) return false;
    Reap(status);
    return true;
  }
  // The exit status; -1 when it did not exit normally.
  int Wait() {
    if (pid_ > 0) {
      int status = 0;
      waitpid(pid_, &status, 0);
      Reap(status);
    }
    return exit_;
  }
  std::string Output() {
    std::string text;
    char buffer[256];
    for (ssize_t n; (n = read(out_, buffer, sizeof buffer)) > 0;) {
      text.append(buffer, static_cast<std::size_t>(n));
    }
    return text;
  }

 private:
  void Reap(int status) {
    pid_ = 0;
    exit_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  pid_t pid_ = 0;
  int out_ = -1;
  int exit_ = -1;
};

using ProcessTest = TempStoreTest;

TEST_F(ProcessTest, ValueWrittenByOneProgramIsReadByTheNext) {
  EXPECT_EQ(TProbe({"write", "LastFile", "/home/ann/prefs.js"}).Wait(), 0);
  std::string text;
  ASSERT_TRUE(RegReadValue(kCurrentUserRoot, kProgramKey, "LastFile", text));
  EXPECT_EQ(text, "/home/ann/prefs.js");

  ASSERT_TRUE(RegWriteString(kCurrentUserRoot, kProgramKey, "LastFile", "/srv/other/prefs.js"));
  TProbe reader({"read", "lastfile"});
  EXPECT_EQ(reader.Output(), "/srv/other/prefs.js");
  EXPECT_EQ(reader.Wait(), 0);
}

TEST_F(ProcessTest, ProgramsWritingAtOnceAllSucceed) {
  constexpr int kWrites = 150;
  const std::vector<std::string> names = {"First", "Second", "Third"};
  std::vector<std::unique_ptr<TProbe>> writers;
  for (const std::string& name : names) {
    writers.push_back(std::make_unique<TProbe>(
        std::vector<std::string>{"hammer", name, std::to_string(kWrites)}));
  }
  for (auto& writer : writers) EXPECT_EQ(writer->Wait(), 0);

  for (const std::string& name : names) {
    std::string text;
    ASSERT_TRUE(RegReadValue(kCurrentUserRoot, kProgramKey, name, text)) << name;
    EXPECT_EQ(text, name + " " + std::to_string(kWrites - 1));
  }
  std::string shared;
  EXPECT_TRUE(RegReadValue(kCurrentUserRoot, kProgramKey, "Shared", shared));

  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open_v2(StoreFile().c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
  sqlite3_stmt* check = nullptr;
  ASSERT_EQ(sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &check, nullptr), SQLITE_OK);
  ASSERT_EQ(sqlite3_step(check), SQLITE_ROW);
  EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(check, 0)), "ok");
  sqlite3_finalize(check);
  sqlite3_close(db);
}

// A writer that meets another program's open write waits for it to end.
TEST_F(ProcessTest, WriterWaitsForAnotherProgramsTransaction) {
  ASSERT_TRUE(RegWriteString(kCurrentUserRoot, kProgramKey, "LastFile", "before"));
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open_v2(StoreFile().c_str(), &db, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);

  TProbe writer({"write", "LastFile", "after"});
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  EXPECT_FALSE(writer.HasExited()) << "the write ended while the store was locked";

  EXPECT_EQ(sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(db);
  EXPECT_EQ(writer.Wait(), 0);
  std::string text;
  ASSERT_TRUE(RegReadValue(kCurrentUserRoot, kProgramKey, "LastFile", text));
  EXPECT_EQ(text, "after");
}

}  // namespace
