// quenmarch-cli order killed with SIGKILL at every system call it makes from
// the first that touches the profile's folder to its end. After each kill the
// file holds the old bytes or the new ones exactly, a backup is absent or an
// exact copy of the old file, and the next Save leaves no temporary file.

#include <gtest/gtest.h>

#include <cstdio>
#include <ostream>
#include <regex>
#include <string>
#include <vector>

#include "tests/crash/traced_run.h"
#include "tests/support/temp_folder.h"

namespace quenmarch::test {
namespace {

// A profile with the given number of accounts, each with a server and an
// identity, the order line naming them in file order, and other lines between.
std::string MakeProfile(int accounts) {
  std::string order;
  std::string lines = "// Mozilla User Preferences\n\n";
  for (int n = 1; n <= accounts; ++n) {
    const std::string number = std::to_string(n);
    lines +=
        "user_pref(\"mail.account.account" + number + ".identities\", \"id" + number + "\");\n";
    lines +=
        "user_pref(\"mail.account.account" + number + ".server\", \"server" + number + "\");\n";
    lines += "user_pref(\"mail.identity.id" + number + ".fullName\", \"Person " + number + "\");\n";
    lines += "user_pref(\"mail.identity.id" + number + ".useremail\", \"p" + number +
             "@example.org\");\n";
    lines += "user_pref(\"mail.server.server" + number + ".hostname\", \"imap" + number +
             ".example.org\");\n";
    lines += "user_pref(\"mail.server.server" + number + ".type\", \"imap\");\n";
    order += (n == 1 ? "account" : ",account") + number;
  }
  lines += "user_pref(\"mail.accountmanager.accounts\", \"" + order + "\");\n";
  lines += "user_pref(\"mailnews.start_page.enabled\", false);\n";
  return lines;
}

bool IsBackupName(const std::string& name) {
  static const std::regex pattern(R"(prefs\.js\.\d{4}-\d\d-\d\d_\d\d-\d\d-\d\d(\.\d+)?\.backup)");
  return std::regex_match(name, pattern);
}

struct KillCase {
  const char* name;
  int accounts;
  const char* order;
  bool withoutHardLinks = false;  // the answers of a FAT disk
};

void PrintTo(const KillCase& killCase, std::ostream* os) { *os << killCase.name; }

class KillSaveTest : public ::testing::TestWithParam<KillCase> {};

// What a Save left in the folder: the file's bytes, the backups' bytes, and the
// names of everything else.
struct Leftovers {
  std::string file;
  std::vector<std::string> backups;
  std::vector<std::string> others;
};

Leftovers Look(const TempFolder& folder) {
  Leftovers seen;
  for (const std::string& name : folder.Names()) {
    if (name == "prefs.js") {
      seen.file = ReadBytes(folder.File(name));
    } else if (IsBackupName(name)) {
      seen.backups.push_back(ReadBytes(folder.File(name)));
    } else {
      seen.others.push_back(name);
    }
  }
  return seen;
}

TEST_P(KillSaveTest, EveryKillLeavesOldOrNewBytesAndExactBackups) {
  const KillCase& param = GetParam();
  if (param.withoutHardLinks && !CanAnswerForTheKernel()) {
    GTEST_SKIP() << "no FAT answers on this processor";
  }
  const std::string oldBytes = MakeProfile(param.accounts);
  const std::vector<std::string> args = {"order", "prefs.js", param.order};

  // One whole run gives the new bytes and the system calls to kill at.
  std::string newBytes;
  long first = 0;
  long last = 0;
  {
    const TempFolder folder;
    WriteBytes(folder.File("prefs.js"), oldBytes);
    std::vector<std::string> fullArgs = {"order", folder.File("prefs.js"), param.order};
    const TracedRun run = RunKilledAtSystemCall(QUENMARCH_CLI_PATH, fullArgs, 0,
                                                folder.path().string(), param.withoutHardLinks);
    ASSERT_FALSE(run.killed);
    ASSERT_EQ(run.exitCode, 0);
    ASSERT_GT(run.firstInFolder, 0);
    newBytes = ReadBytes(folder.File("prefs.js"));
    ASSERT_NE(newBytes, oldBytes);
    // The Save met the FAT answers: its O_TMPFILEs and its backup's link.
    if (param.withoutHardLinks) {
      ASSERT_GE(run.answered, 2);
    }
    first = run.firstInFolder;
    last = run.systemCalls;
  }

  int kills = 0;
  for (long killAt = first; killAt <= last; ++killAt) {
    SCOPED_TRACE("killed at system call " + std::to_string(killAt) + " of " + std::to_string(last));
    const TempFolder folder;
    WriteBytes(folder.File("prefs.js"), oldBytes);
    std::vector<std::string> fullArgs = {"order", folder.File("prefs.js"), param.order};
    const TracedRun run = RunKilledAtSystemCall(QUENMARCH_CLI_PATH, fullArgs, killAt,
                                                folder.path().string(), param.withoutHardLinks);
    // A run may make a call or two fewer than the first (a time stamp read at
    // another moment); one that ends by itself must then have saved.
    if (run.killed) {
      ++kills;
    } else {
      ASSERT_EQ(run.exitCode, 0);
    }

    const Leftovers afterKill = Look(folder);
    ASSERT_TRUE(afterKill.file == oldBytes || afterKill.file == newBytes)
        << "prefs.js is neither the old nor the new file";
    for (const std::string& backup : afterKill.backups) {
      ASSERT_EQ(backup, oldBytes) << "a backup is not an exact copy";
    }

    // The next Save finishes the job and clears what the killed one left.
    const TracedRun next =
        RunKilledAtSystemCall(QUENMARCH_CLI_PATH, fullArgs, 0, "", param.withoutHardLinks);
    ASSERT_EQ(next.exitCode, 0);
    const Leftovers afterNext = Look(folder);
    ASSERT_EQ(afterNext.file, newBytes);
    ASSERT_TRUE(afterNext.others.empty())
        << "left beside the file after the next Save: " << afterNext.others.front();
    bool oldKept = false;
    for (const std::string& backup : afterNext.backups) {
      ASSERT_TRUE(backup == oldBytes || backup == newBytes) << "a backup holds other bytes";
      oldKept = oldKept || backup == oldBytes;
    }
    ASSERT_TRUE(oldKept) << "no backup holds the file as it was before the first Save";
  }
  std::printf("%s: killed at each of %d system calls (%ld to %ld), %zu bytes\n", param.name, kills,
              first, last, oldBytes.size());
  EXPECT_GE(kills, 20);
}

INSTANTIATE_TEST_SUITE_P(Profiles, KillSaveTest,
                         ::testing::Values(KillCase{"small", 4, "4,1"},
                                           KillCase{"large", 400, "399,7,1"},
                                           KillCase{"smallWithoutHardLinks", 4, "4,1", true},
                                           KillCase{"largeWithoutHardLinks", 400, "399,7,1", true}),
                         [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

}  // namespace
}  // namespace quenmarch::test
