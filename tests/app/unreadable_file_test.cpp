// A file that passes the existence test but cannot be read. Root reads any file
// whatever its permission bits, so as root the case runs in a fresh copy of this
// program under an unprivileged user; otherwise it runs here.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/app/startup_fixture.h"
#include "tests/app/unreadable_file_case.h"
#include "tests/support/nobody.h"

extern char** environ;

namespace quenmarch::test {
namespace {

// Runs the case in this program started again as `nobody`; the child's own
// report goes to standard error. Returns the child's exit status.
int RunCaseAsNobody(const std::string& folder) {
  // Everything the child needs is built before fork: after it only exec-safe calls.
  const std::string marker = std::string(kUnreadableCaseVariable) + "=" + folder;
  std::vector<char*> env;
  for (char** e = environ; *e != nullptr; ++e) env.push_back(*e);
  env.push_back(const_cast<char*>(marker.c_str()));
  env.push_back(nullptr);
  char program[] = "/proc/self/exe";
  char* argv[] = {program, nullptr};

  const pid_t child = fork();
  if (child == 0) {
    if (!BecomeNobody()) _exit(90);
    execve(program, argv, env.data());
    _exit(91);
  }
  int status = 0;
  if (child < 0 || waitpid(child, &status, 0) != child) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

TEST_F(StartupTest, UnreadableFileIsReportedAndTheWindowComesUpEmpty) {
  const std::string folder = Folder();
  const std::string prefs = folder + "/prefs.js";
  CopyFile(SampleProfilePath(), prefs);
  ASSERT_EQ(chmod(prefs.c_str(), 0), 0);

  if (geteuid() != 0) {
    EXPECT_EQ(RunUnreadableFileCase(folder), "");
    return;
  }
  // The child writes its store in the folder, so the folder is the child's.
  ASSERT_EQ(chown(folder.c_str(), kNobody, kNobody), 0) << std::strerror(errno);
  const int status = RunCaseAsNobody(folder);
  ASSERT_NE(status, 90) << "could not drop privileges to uid " << kNobody;
  EXPECT_EQ(status, 0) << "the child's report is on standard error above";
  EXPECT_EQ(StoredLastFile(), prefs);  // seen from here too: the same store file
}

}  // namespace
}  // namespace quenmarch::test
