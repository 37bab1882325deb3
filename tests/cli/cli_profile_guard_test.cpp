/*
 * Runs the command-line program on a temporary profile folder and checks when a save is refused,
 * goes on or only warns. An OtherProcess object stands in for Thunderbird: it holds .parentlock
 * while it lives, and ready() has to be true before the program starts, or a refusal proves
 * nothing. The fixture writes prefs.js afresh and keeps its bytes, so a test can tell a refused
 * save from a finished one by comparing contents, and by the folder's names whether a backup was
 * made.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "prefs/file_error.h"
#include "save/file_paths.h"
#include "save/profile_guard.h"
#include "tests/cli/fixture_path.h"
#include "tests/cli/run_program.h"
#include "tests/support/other_process.h"
#include "tests/support/temp_folder.h"

namespace quenmarch::test {
namespace {

class CliProfileGuard : public ::testing::Test {
 protected:
  void SetUp() override {
    original_ = ReadBytes(FixturePath("basic.prefs.js"));
    WriteBytes(Prefs(), original_);
  }
  std::string Prefs() const { return folder_.File("prefs.js"); }

  TempFolder folder_;
  std::string original_;
};

TEST_F(CliProfileGuard, ProfileHeldByThunderbirdIsNotSaved) {
  // Held to the end of the scope, so the lock is still in place while the results are compared.
  const OtherProcess thunderbird(folder_.File(".parentlock"));
  ASSERT_TRUE(thunderbird.ready());
  // Refused before the user.js warning, which would be beside the point.
  WriteBytes(folder_.File("user.js"),
             "user_pref(\"mail.accountmanager.accounts\", \"account1\");\n");

  const ProgramResult result = RunQuenmarchCli({"order", Prefs(), "4"});
  EXPECT_EQ(result.exitCode, 5);
  EXPECT_EQ(result.out, "");
  EXPECT_EQ(result.err,
            "quenmarch-cli: " + ErrorBoxText(ThunderbirdRunningText(FolderOf(Prefs()))) + "\n");
  EXPECT_EQ(ReadBytes(Prefs()), original_);
  // The list has no backup in it: the refusal comes before the save creates files.
  EXPECT_EQ(folder_.Names(), (std::vector<std::string>{".parentlock", "prefs.js", "user.js"}));
}

TEST_F(CliProfileGuard, LocksLeftByAThunderbirdThatDiedDoNotStopTheSave) {
  // After a kill the lock file stays, unlocked, and the link names a dead process.
  WriteBytes(folder_.File(".parentlock"), "");
  // The link's target is text to be read, not a path that exists, so a dangling link is what is
  // wanted here.
  std::filesystem::create_symlink("127.0.0.1:+" + std::to_string(DeadProcessId()),
                                  folder_.File("lock"));

  const ProgramResult result = RunQuenmarchCli({"order", Prefs(), "4"});
  EXPECT_EQ(result.exitCode, 0) << result.err;
  EXPECT_EQ(result.err, "");
  EXPECT_NE(ReadBytes(Prefs()), original_);
  // Three files were there before the run (.parentlock, lock and prefs.js); the fourth is the
  // backup.
  EXPECT_EQ(folder_.Names().size(), 4u);
}

TEST_F(CliProfileGuard, UserJsSettingTheOrderIsWarnedAboutAndTheSaveGoesOn) {
  struct Case {
    const char* userJs;
    bool warns;
  };
  // The order command writes the accounts pref, so only a user.js that sets that one would undo
  // the save.
  const Case cases[] = {
      {"user_pref(\"mail.accountmanager.accounts\", \"account1,account2\");\n", true},
      {"user_pref(\"mail.accountmanager.defaultaccount\", \"account1\");\n", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.userJs);
    // The first case saves, so without this the second would find account 4 already in front and
    // print no backup path.
    WriteBytes(Prefs(), original_);
    WriteBytes(folder_.File("user.js"), c.userJs);

    const ProgramResult result = RunQuenmarchCli({"order", Prefs(), "4"});
    EXPECT_EQ(result.exitCode, 0);
    const std::string userJs = UserJsSettingAccountOrder(FolderOf(Prefs()));
    EXPECT_EQ(userJs.empty(), !c.warns);
    EXPECT_EQ(result.err,
              c.warns ? "quenmarch-cli: warning: " + UserJsOverridesText(userJs) + "\n" : "");
    EXPECT_NE(ReadBytes(Prefs()), original_);
    EXPECT_EQ(result.out.substr(0, Prefs().size()), Prefs());
    // The output is the backup's path and a line feed; the last character is cut off to get the
    // path.
    std::filesystem::remove(result.out.substr(0, result.out.size() - 1));
  }
}

TEST_F(CliProfileGuard, UserJsSettingTheDefaultIsWarnedAboutWhenDefaultSavesOne) {
  // Single quotes and a line break inside the call show that user.js is parsed, not searched line
  // by line.
  WriteBytes(folder_.File("user.js"),
             "user_pref('mail.accountmanager.defaultaccount',\n 'account3');\n");
  // An account whose server type is "none" cannot be the default, so the types are spelled out.
  const std::string typed = original_ +
                            "user_pref(\"mail.server.server1.type\", \"imap\");\n"
                            "user_pref(\"mail.server.server2.type\", \"none\");\n"
                            "user_pref(\"mail.server.server3.type\", \"imap\");\n";
  WriteBytes(Prefs(), typed);

  const ProgramResult result = RunQuenmarchCli({"default", Prefs(), "1"});
  EXPECT_EQ(result.exitCode, 0) << result.err;
  EXPECT_EQ(result.err, "quenmarch-cli: warning: " +
                            UserJsOverridesDefaultText(folder_.File("user.js")) + "\n");
  EXPECT_NE(ReadBytes(Prefs()), typed);
}

TEST_F(CliProfileGuard, AHeldProfileIsItsOwnStatusAndEveryChangeStopsAtIt) {
  const std::string backup = "prefs.js.2024-01-02_03-04-05.backup";
  // A backup that restore would accept, so that the lock alone stops it.
  WriteBytes(folder_.File(backup), "user_pref(\"mail.account.account1.server\", \"s\");\n");
  const std::vector<std::string> names = {".parentlock", "prefs.js", backup};
  const OtherProcess thunderbird(folder_.File(".parentlock"));
  ASSERT_TRUE(thunderbird.ready());
  const std::string message = ErrorBoxText(ThunderbirdRunningText(FolderOf(Prefs())));
  // A dry run is refused as a save would be, and --wait=0 gives up without waiting.
  for (const auto& args :
       std::vector<std::vector<std::string>>{{"order", Prefs(), "4"},
                                             {"order", "--dry-run", Prefs(), "4"},
                                             {"order", "--wait=0", Prefs(), "4"},
                                             {"restore", Prefs(), backup},
                                             {"restore", "--dry-run", Prefs(), backup}}) {
    SCOPED_TRACE(args[0] + " " + args[1]);
    const ProgramResult result = RunQuenmarchCli(args);
    EXPECT_EQ(result.exitCode, 5);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err, "quenmarch-cli: " + message + "\n");
  }
  const ProgramResult json = RunQuenmarchCli({"order", "--json", Prefs(), "4"});
  EXPECT_EQ(json.exitCode, 5);
  // With a start of 0, rfind tests for a prefix; the message after it is left out of the
  // comparison.
  EXPECT_EQ(json.err.rfind("{\"version\":1,\"error\":{\"status\":5,\"code\":\"profile-held\",", 0),
            0u)
      << json.err;
  EXPECT_EQ(ReadBytes(Prefs()), original_);
  EXPECT_EQ(folder_.Names(), names);
}

TEST_F(CliProfileGuard, AnOrderInPlaceIsUnchangedEvenWhileThunderbirdRuns) {
  // This save must come before the lock is taken. It leaves 3,1,2,4, and "3,1" then asks for the
  // same order, since unnamed accounts keep their places behind the named ones.
  ASSERT_EQ(RunQuenmarchCli({"order", Prefs(), "3,1,2,4"}).exitCode, 0);
  const std::vector<std::string> names = folder_.Names();
  const OtherProcess thunderbird(folder_.File(".parentlock"));
  ASSERT_TRUE(thunderbird.ready());
  const ProgramResult result = RunQuenmarchCli({"order", Prefs(), "3,1"});
  EXPECT_EQ(result.exitCode, 0);
  EXPECT_EQ(result.out, "");
  EXPECT_EQ(result.err, "quenmarch-cli: unchanged: nothing to write to \"" + Prefs() + "\"\n");
}

TEST_F(CliProfileGuard, WaitGoesOnOnceThunderbirdLetsGoOfTheProfile) {
  // On the heap, so that the thread can end the other process while the program waits.
  auto thunderbird = std::make_unique<OtherProcess>(folder_.File(".parentlock"));
  ASSERT_TRUE(thunderbird->ready());
  // Started after the ASSERT: a fatal failure returns at once, and destroying a thread that was
  // not joined ends the whole test program.
  std::thread closing([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    thunderbird.reset();
  });
  const ProgramResult result = RunQuenmarchCli({"order", "--wait=60", Prefs(), "4"});
  closing.join();
  EXPECT_EQ(result.exitCode, 0) << result.err;
  EXPECT_EQ(result.err, "");
  EXPECT_EQ(result.out.rfind(Prefs() + ".", 0), 0u) << result.out;
  // Account 4 moves to the front and the others follow in their old order.
  EXPECT_NE(ReadBytes(Prefs()).find("\"account4,account3,account1,account2\""), std::string::npos);
}

}  // namespace
}  // namespace quenmarch::test
