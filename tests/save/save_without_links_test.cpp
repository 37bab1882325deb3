// Saves, a default account and restores on a file system without hard links
// (a FAT disk, some network shares), where the backup is a copy whose name is
// claimed without a link.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "save/backups.h"
#include "save/save_preferences.h"
#include "tests/save/link_calls_override.h"
#include "tests/save/save_test_support.h"

namespace quenmarch::test {
namespace {

namespace fs = std::filesystem;

const std::string kPrefs =
    "user_pref(\"mail.account.account1.server\", \"server1\");\n"
    "user_pref(\"mail.account.account2.server\", \"server2\");\n"
    "user_pref(\"mail.accountmanager.accounts\", \"account1,account2\");\n";
// What saving kPrefs gives with the order 2, 1 and the default 2: the LF endings become CRLF, the
// accounts list is turned round and a defaultaccount line is added.
const std::string kSaved =
    "user_pref(\"mail.account.account1.server\", \"server1\");\r\n"
    "user_pref(\"mail.account.account2.server\", \"server2\");\r\n"
    "user_pref(\"mail.accountmanager.accounts\", \"account2,account1\");\r\n"
    "user_pref(\"mail.accountmanager.defaultaccount\", \"account2\");\r\n";

struct FileSystemCase {
  const char* name;
  LinkCalls (*calls)();
};

class SaveWithoutLinks : public testing::TestWithParam<FileSystemCase> {};

TEST_P(SaveWithoutLinks, SavesAndRestoresWithWholeCopiesUnderFreeNames) {
  // Lives to the end of the test, so it covers the restore as well as the Save.
  const LinkCallsOverride noLinks(GetParam().calls());
  TempFolder folder;
  const std::string prefs = folder.File("prefs.js");
  WriteBytes(prefs, kPrefs);
  // A taken name is neither replaced nor followed.
  const std::string first = prefs + kMarchFifthSuffix;
  // The link dangles, so a check that follows links would take the name for free, and a write
  // through it would create "nowhere" in this folder.
  fs::create_symlink("nowhere", first);

  const std::string backup =
      SavePreferences(prefs, {"2", "1"}, std::string("2"), FrozenClock(kMarchFifth));

  // The stem lacks ".backup" because the number goes before that ending: with the plain name
  // taken, counting starts at 2.
  const std::string stem = folder.File("prefs.js.2024-03-05_14-07-09");
  EXPECT_EQ(backup, stem + ".2.backup");
  EXPECT_EQ(ReadBytes(backup), kPrefs);
  EXPECT_EQ(ReadBytes(prefs), kSaved);
  EXPECT_EQ(fs::read_symlink(first), "nowhere");
  EXPECT_FALSE(fs::exists(folder.File("nowhere")));

  // A restore first backs up the prefs.js it replaces. The clock has not moved, so the plain name
  // and .2 are both taken and this backup gets .3.
  const std::string madeByRestore = RestoreBackup(prefs, backup, FrozenClock(kMarchFifth));

  EXPECT_EQ(madeByRestore, stem + ".3.backup");
  // The restore's backup holds the saved text, while prefs.js is back to kPrefs byte for byte, LF
  // endings included.
  EXPECT_EQ(ReadBytes(madeByRestore), kSaved);
  EXPECT_EQ(ReadBytes(prefs), kPrefs);
  // No temporary file is left beside them.
  EXPECT_EQ(folder.Names(),
            (std::vector<std::string>{"prefs.js", "prefs.js.2024-03-05_14-07-09.2.backup",
                                      "prefs.js.2024-03-05_14-07-09.3.backup",
                                      "prefs.js.2024-03-05_14-07-09.backup"}));
}

INSTANTIATE_TEST_SUITE_P(FileSystems, SaveWithoutLinks,
                         testing::Values(FileSystemCase{"fat", &FatCalls},
                                         FileSystemCase{"noExclusiveRename",
                                                        &NoLinksNorExclusiveRenameCalls}),
                         [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

}  // namespace
}  // namespace quenmarch::test
