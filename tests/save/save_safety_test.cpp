// What a Save must never lose: accounts added to the file since it was loaded,
// a file that is no profile, and the temporary files a killed Save left.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "prefs/preference_index.h"
#include "save/account_order.h"
#include "save/file_replace.h"
#include "save/save_preferences.h"
#include "tests/save/save_test_support.h"

namespace quenmarch::test {
namespace {

namespace fs = std::filesystem;

std::string AccountLine(const std::string& number) {
  return "user_pref(\"mail.account.account" + number + ".server\", \"server" + number + "\");\n";
}

const std::string kLoaded =
    AccountLine("1") + AccountLine("2") + AccountLine("3") +
    "user_pref(\"mail.accountmanager.accounts\", \"account1,account2,account3\");\n";

const std::string kThreeAccounts = AccountLine("1") + AccountLine("2") + AccountLine("3");

// The rows a front-end shows for the file as it is now.
std::vector<std::string> RowsOf(const std::string& prefs) {
  PreferenceIndex index;
  index.LoadPreferences(prefs);
  std::vector<std::string> rows;
  for (int i = 0; i < index.AccountGroups().Count(); ++i)
    rows.push_back(index.AccountGroups().KeyAt(i));
  return rows;
}

// Nothing is loaded here: the rows alone stand for the accounts of the opened file, and the Save
// compares them with the file as it is now. In "both", rows 3, 1, 2 meet accounts 1, 2, 7, so
// account7 is new and account3 is missing.
TEST(SaveSafety, AccountsThatChangedSinceTheFileWasOpenedRefuseTheSave) {
  struct Case {
    const char* name;
    std::string changed;  // the file as Thunderbird or another editor left it
    std::string what;
  };
  const std::vector<Case> cases = {
      {"added", kLoaded + AccountLine("4"), "it now also holds account4"},
      {"two added", kLoaded + AccountLine("4") + AccountLine("5"),
       "it now also holds account4 and account5"},
      {"gone", AccountLine("1") + AccountLine("3"), "it no longer holds account2"},
      {"both", AccountLine("1") + AccountLine("2") + AccountLine("7"),
       "it now also holds account7, and no longer holds account3"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder folder;
    const std::string prefs = folder.File("prefs.js");
    WriteBytes(prefs, kLoaded);
    const std::vector<std::string> rows = {"3", "1", "2"};  // loaded, then rearranged
    WriteBytes(prefs, c.changed);

    try {
      SavePreferences(prefs, rows, FrozenClock(kMarchFifth));
      // Not FAIL(), which would return at once: the checks after the catch still show what a wrong
      // Save did to the file.
      ADD_FAILURE() << "saved";
    } catch (const FileChangedSinceOpened& refused) {
      EXPECT_EQ(std::string(refused.what()),
                "The file \"" + prefs + "\" has changed since it was opened: " + c.what +
                    ". Open it again to see its accounts. The file was not changed.");
    }
    EXPECT_EQ(ReadBytes(prefs), c.changed);
    EXPECT_EQ(folder.Names(), std::vector<std::string>{"prefs.js"});
  }
}

// Only a change in the set of accounts refuses a Save. The added line has to survive in its place,
// which shows that the Save edits the file as it is now, not the text that was loaded.
TEST(SaveSafety, OtherLinesThatChangedAreKeptAndTheSaveGoesOn) {
  TempFolder folder;
  const std::string prefs = folder.File("prefs.js");
  WriteBytes(prefs, kLoaded);
  // Read before the second write, so the rows belong to the older text. They have to come as
  // accounts 1, 2, 3: positions 2, 0, 1 then give account3,account1,account2.
  const std::vector<std::string> rows = RowsOf(prefs);
  // Thunderbird rewrote the file meanwhile: same accounts, one more line.
  WriteBytes(prefs, "user_pref(\"mail.check_all_imap_folders\", true);\n" + kLoaded);

  SavePreferences(prefs, {rows[2], rows[0], rows[1]}, FrozenClock(kMarchFifth));

  EXPECT_EQ(ReadBytes(prefs),
            "user_pref(\"mail.check_all_imap_folders\", true);\r\n" +
                std::string("user_pref(\"mail.account.account1.server\", \"server1\");\r\n"
                            "user_pref(\"mail.account.account2.server\", \"server2\");\r\n"
                            "user_pref(\"mail.account.account3.server\", \"server3\");\r\n"
                            "user_pref(\"mail.accountmanager.accounts\", "
                            "\"account3,account1,account2\");\r\n"));
}

TEST(SaveSafety, AFileThatHoldsNoAccountsIsNotRewritten) {
  for (const std::string& bytes : {std::string(), std::string("# Read me\nNot a profile.\n")}) {
    SCOPED_TRACE(bytes);
    TempFolder folder;
    const std::string prefs = folder.File("prefs.js");
    WriteBytes(prefs, bytes);

    try {
      // No rows match no accounts, so this is not a changed file and needs a refusal of its own.
      SavePreferences(prefs, {}, FrozenClock(kMarchFifth));
      ADD_FAILURE() << "saved";
    } catch (const SaveRefused& refused) {
      EXPECT_EQ(std::string(refused.what()),
                "Cannot save file \"" + prefs +
                    "\": it holds no Thunderbird accounts. The file was not changed.");
    }
    EXPECT_EQ(ReadBytes(prefs), bytes);
    EXPECT_EQ(folder.Names(), std::vector<std::string>{"prefs.js"});
  }
}

// A child that holds a flock on the file until it is told to go, as a Save at
// work holds its temporary file.
class FlockHolder {
 public:
  explicit FlockHolder(const std::string& path) {
    int ready[2];
    int release[2];
    if (pipe(ready) != 0 || pipe(release) != 0) return;
    // A failed fork leaves pid_ at -1 and takes the parent's path: with no writer left, the read
    // of ready gets end of file and held_ stays false.
    pid_ = fork();
    if (pid_ == 0) {
      close(release[1]);  // else the read below never sees the end
      const int fd = open(path.c_str(), O_RDONLY);
      char byte = flock(fd, LOCK_EX) == 0 ? 'y' : 'n';
      // _exit, because the child is a copy of the test program and must not run its destructors or
      // exit handlers.
      if (write(ready[1], &byte, 1) != 1) _exit(1);
      // Nothing is ever written to this pipe: the read blocks until the parent closes its end,
      // then returns 0. The lock goes when the child exits.
      if (read(release[0], &byte, 1) < 0) _exit(1);
      _exit(0);
    }
    // Closed before the read below, so that a child that dies without reporting gives end of file,
    // not an endless wait.
    close(ready[1]);
    close(release[0]);
    release_ = release[1];
    char byte = 0;
    held_ = read(ready[0], &byte, 1) == 1 && byte == 'y';
    close(ready[0]);
  }
  ~FlockHolder() {
    // Closed before waitpid: the child ends only after this, so the other order would wait
    // forever.
    if (release_ >= 0) close(release_);
    if (pid_ > 0) waitpid(pid_, nullptr, 0);
  }
  FlockHolder(const FlockHolder&) = delete;
  FlockHolder& operator=(const FlockHolder&) = delete;
  bool held() const { return held_; }

 private:
  pid_t pid_ = -1;
  int release_ = -1;
  bool held_ = false;
};

// A leftover's name is a dot, the saved file's name, ".quenmarch-" and six letters or digits.
// Held00, Dir000 and Link00 fit that pattern and have to survive for what they are: a locked file,
// a folder and a symbolic link.
TEST(SaveSafety, ASaveRemovesOnlyTheTemporaryFilesAKilledSaveLeft) {
  TempFolder folder;
  const std::string prefs = folder.File("prefs.js");
  WriteBytes(prefs, kLoaded);
  const std::vector<std::string> leftovers = {".prefs.js.quenmarch-AbC123",
                                              ".prefs.js.quenmarch-zzzzzz"};
  const std::vector<std::string> others = {
      ".prefs.js.quenmarch-AbC12",    // too short
      ".prefs.js.quenmarch-AbC1234",  // too long
      ".prefs.js.quenmarch-AbC-12",   // not mkstemp's letters
      ".user.js.quenmarch-AbC123",    // another file's
      "prefs.js.quenmarch-AbC123",    // not hidden
      ".prefs.js.AbC123",             // no marker
      ".prefs.js.quenmarch-Held00",   // a Save at work holds it
  };
  for (const auto& name : leftovers) WriteBytes(folder.File(name), "half a file");
  for (const auto& name : others) WriteBytes(folder.File(name), "keep");
  fs::create_directory(folder.File(".prefs.js.quenmarch-Dir000"));
  fs::create_symlink("prefs.js", folder.File(".prefs.js.quenmarch-Link00"));
  // Has to follow the writes above, since the child opens the file without creating it, and to
  // live until the Save is over.
  const FlockHolder atWork(folder.File(".prefs.js.quenmarch-Held00"));
  ASSERT_TRUE(atWork.held());

  const std::string backup = SavePreferences(prefs, {"3", "2", "1"}, FrozenClock(kMarchFifth));

  // Both leftovers are absent, and the one new backup is added; sorted below because Names() is
  // sorted.
  std::vector<std::string> expected = others;
  expected.insert(expected.end(), {".prefs.js.quenmarch-Dir000", ".prefs.js.quenmarch-Link00",
                                   "prefs.js", fs::path(backup).filename()});
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(folder.Names(), expected);
  for (const auto& name : others) EXPECT_EQ(ReadBytes(folder.File(name)), "keep") << name;
  EXPECT_TRUE(fs::is_symlink(folder.File(".prefs.js.quenmarch-Link00")));
}

TEST(SaveSafety, RemovingLeftoversLeavesOtherFoldersAlone) {
  TempFolder folder;
  fs::create_directory(folder.path() / "a");
  WriteBytes(folder.File(".prefs.js.quenmarch-AbC123"), "elsewhere");

  // The leftover's name fits prefs.js, but it lies one folder above the one being cleaned.
  RemoveLeftoverTempFiles(folder.File("a/prefs.js"));

  EXPECT_EQ(ReadBytes(folder.File(".prefs.js.quenmarch-AbC123")), "elsewhere");
}

TEST(SaveSafety, ANameTakenByAnythingIsSkippedAndLeftAsItWas) {
  TempFolder folder;
  const std::string prefs = folder.File("prefs.js");
  const std::string original = kThreeAccounts;
  WriteBytes(prefs, original);
  // The frozen time padded to two digits. The first backup has no number; later tries put .2, .3
  // and .4 before .backup.
  const std::string stem = prefs + ".2024-03-05_14-07-09";
  // A folder, a dangling link and a file stand on the first three names.
  fs::create_directory(stem + ".backup");
  // exists() follows links and would call this name free, though it is taken.
  fs::create_symlink("nowhere", stem + ".2.backup");
  WriteBytes(stem + ".3.backup", "someone's");

  EXPECT_EQ(SavePreferences(prefs, {"3", "2", "1"}, FrozenClock(kMarchFifth)), stem + ".4.backup");

  EXPECT_EQ(ReadBytes(stem + ".4.backup"), original);
  EXPECT_TRUE(fs::is_empty(stem + ".backup"));
  EXPECT_EQ(fs::read_symlink(stem + ".2.backup"), "nowhere");
  EXPECT_FALSE(fs::exists(folder.File("nowhere")));
  EXPECT_EQ(ReadBytes(stem + ".3.backup"), "someone's");
}

// The children share one frozen time, so they compete for the same backup names.
TEST(SaveSafety, SaversRacingInOneSecondNeverShareABackup) {
  TempFolder folder;
  const std::string prefs = folder.File("prefs.js");
  WriteBytes(prefs, kThreeAccounts);
  constexpr int kSavers = 8;
  constexpr int kRefusedAsChanged = 2;
  std::vector<pid_t> children;
  for (int i = 0; i < kSavers; ++i) {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    // Each path ends in _exit. A child that ran on would fork more savers from this loop, and its
    // TempFolder destructor would remove the folder the others work in.
    if (child == 0) {
      try {
        SavePreferences(prefs, {"3", "2", "1"}, FrozenClock(kMarchFifth));
      } catch (const FileChangedSinceOpened&) {
        _exit(kRefusedAsChanged);
      } catch (...) {
        _exit(1);
      }
      _exit(0);
    }
    children.push_back(child);
  }
  // A Save whose file another one replaced after its read leaves that version
  // alone; the first to rename cannot be refused.
  std::size_t saved = 0;
  // The children are all collected before the folder is read, so no Save is still changing it.
  for (const pid_t child : children) {
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_TRUE(WEXITSTATUS(status) == 0 || WEXITSTATUS(status) == kRefusedAsChanged);
    if (WEXITSTATUS(status) == 0) ++saved;
  }
  EXPECT_GE(saved, 1U);
  // Each Save that saved made its own backup, each a whole file: the original
  // or a Save's result.
  const std::vector<std::string> names = folder.Names();
  // prefs.js and a backup for each Save that succeeded. A refused one may have made its backup
  // too, so 3 saved of 8 allow 4 to 9 names.
  EXPECT_GE(names.size(), saved + 1);
  EXPECT_LE(names.size(), kSavers + 1U);
  const std::string result = ReadBytes(prefs);
  // The savers ask for the same order, so one result text covers them all; a half-written file
  // would match neither.
  for (const auto& name : names) {
    const std::string bytes = ReadBytes(folder.File(name));
    EXPECT_TRUE(bytes == kThreeAccounts || bytes == result) << name;
  }
}

}  // namespace
}  // namespace quenmarch::test
