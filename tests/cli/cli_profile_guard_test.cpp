#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "prefs/file_error.h"
#include "save/profile_guard.h"
#include "tests/cli/run_program.h"
#include "tests/cli/temp_folder.h"

namespace quenmarch::test {
namespace {

// A child process that holds an fcntl write lock on the file, as a running
// Thunderbird holds .parentlock, until the object goes.
class LockHolder {
 public:
  explicit LockHolder(const std::string& path) {
    int ready[2];
    int release[2];
    if (::pipe(ready) != 0 || ::pipe(release) != 0) throw std::runtime_error("pipe failed");
    pid_ = ::fork();
    if (pid_ == 0) {
      ::close(ready[0]);
      ::close(release[1]);
      const int fd = ::open(path.c_str(), O_RDWR | O_CREAT, 0644);
      struct flock lock {};
      lock.l_type = F_WRLCK;
      lock.l_whence = SEEK_SET;
      if (fd < 0 || ::fcntl(fd, F_SETLK, &lock) != 0) ::_exit(1);
      char byte = 'r';
      if (::write(ready[1], &byte, 1) != 1) ::_exit(1);
      // Blocks until the parent closes its end.
      [[maybe_unused]] const auto ignored = ::read(release[0], &byte, 1);
      ::_exit(0);
    }
    ::close(ready[1]);
    ::close(release[0]);
    release_ = release[1];
    char byte = 0;
    locked_ = pid_ > 0 && ::read(ready[0], &byte, 1) == 1;
    ::close(ready[0]);
  }
  LockHolder(const LockHolder&) = delete;
  LockHolder& operator=(const LockHolder&) = delete;
  ~LockHolder() {
    ::close(release_);
    if (pid_ > 0) ::waitpid(pid_, nullptr, 0);
  }
  bool Locked() const { return locked_; }

 private:
  pid_t pid_ = -1;
  int release_ = -1;
  bool locked_ = false;
};

// The process id of a child that has already ended.
pid_t DeadProcessId() {
  const pid_t pid = ::fork();
  if (pid == 0) ::_exit(0);
  ::waitpid(pid, nullptr, 0);
  return pid;
}

class CliProfileGuard : public ::testing::Test {
 protected:
  void SetUp() override {
    original_ = ReadBytes(FixturePath("basic.prefs.js"));
    WriteBytes(Prefs(), original_);
  }
  std::string Prefs() const { return folder_.Path("prefs.js"); }

  TempFolder folder_;
  std::string original_;
};

TEST_F(CliProfileGuard, ProfileHeldByThunderbirdIsNotSaved) {
  const LockHolder thunderbird(folder_.Path(".parentlock"));
  ASSERT_TRUE(thunderbird.Locked());
  // Refused before the user.js warning, which would be beside the point.
  WriteBytes(folder_.Path("user.js"),
             "user_pref(\"mail.accountmanager.accounts\", \"account1\");\n");

  const ProgramResult result = RunQuenmarchCli({"order", Prefs(), "4"});
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_EQ(result.out, "");
  EXPECT_EQ(result.err, "quenmarch-cli: " +
                            ErrorBoxText(ThunderbirdRunningText(ProfileFolderOf(Prefs()))) + "\n");
  EXPECT_EQ(ReadBytes(Prefs()), original_);
  EXPECT_EQ(folder_.Names(), (std::vector<std::string>{".parentlock", "prefs.js", "user.js"}));
}

TEST_F(CliProfileGuard, LocksLeftByAThunderbirdThatDiedDoNotStopTheSave) {
  // After a kill the lock file stays, unlocked, and the link names a dead process.
  WriteBytes(folder_.Path(".parentlock"), "");
  std::filesystem::create_symlink("127.0.0.1:+" + std::to_string(DeadProcessId()),
                                  folder_.Path("lock"));

  const ProgramResult result = RunQuenmarchCli({"order", Prefs(), "4"});
  EXPECT_EQ(result.exitCode, 0) << result.err;
  EXPECT_EQ(result.err, "");
  EXPECT_NE(ReadBytes(Prefs()), original_);
  EXPECT_EQ(folder_.Names().size(), 4u);
}

TEST_F(CliProfileGuard, UserJsSettingTheOrderIsWarnedAboutAndTheSaveGoesOn) {
  struct Case {
    const char* userJs;
    bool warns;
  };
  const Case cases[] = {
      {"user_pref(\"mail.accountmanager.accounts\", \"account1,account2\");\n", true},
      {"user_pref(\"mail.accountmanager.defaultaccount\", \"account1\");\n", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.userJs);
    WriteBytes(Prefs(), original_);
    WriteBytes(folder_.Path("user.js"), c.userJs);

    const ProgramResult result = RunQuenmarchCli({"order", Prefs(), "4"});
    EXPECT_EQ(result.exitCode, 0);
    const std::string userJs = UserJsSettingAccountOrder(ProfileFolderOf(Prefs()));
    EXPECT_EQ(userJs.empty(), !c.warns);
    EXPECT_EQ(result.err,
              c.warns ? "quenmarch-cli: warning: " + UserJsOverridesText(userJs) + "\n" : "");
    EXPECT_NE(ReadBytes(Prefs()), original_);
    EXPECT_EQ(result.out.substr(0, Prefs().size()), Prefs());
    std::filesystem::remove(result.out.substr(0, result.out.size() - 1));
  }
}

}  // namespace
}  // namespace quenmarch::test
