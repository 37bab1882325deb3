// The rewritten file keeps what the old one carried besides its bytes: owner,
// group, mode, ACL and extended attributes.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <string>

#include "save/save_preferences.h"
#include "tests/save/save_test_support.h"
#include "tests/support/nobody.h"

namespace quenmarch::test {
namespace {

const std::string kPrefs =
    "user_pref(\"mail.account.account1.server\", \"server1\");\n"
    "user_pref(\"mail.account.account2.server\", \"server2\");\n"
    "user_pref(\"mail.accountmanager.accounts\", \"account1,account2\");\n";

// The kernel's form of an access ACL: a version, then (tag, permissions, id)
// entries sorted by tag.
std::string LittleEndian(std::uint32_t value, int bytes) {
  std::string text;
  for (int i = 0; i < bytes; ++i, value >>= 8u) text += static_cast<char>(value & 0xffu);
  return text;
}

std::string AclEntry(std::uint32_t tag, std::uint32_t permissions, std::uint32_t id) {
  return LittleEndian(tag, 2) + LittleEndian(permissions, 2) + LittleEndian(id, 4);
}

// user::rw- user:nobody:rw- group::r-- mask::rw- other::---
std::string NobodyMayWriteAcl() {
  constexpr std::uint32_t kNoId = 0xffffffff;
  return LittleEndian(2, 4) + AclEntry(0x01, 6, kNoId) + AclEntry(0x02, 6, kNobody) +
         AclEntry(0x04, 4, kNoId) + AclEntry(0x10, 6, kNoId) + AclEntry(0x20, 0, kNoId);
}

std::string Attribute(const std::string& path, const char* name) {
  char value[256];
  const ssize_t size = getxattr(path.c_str(), name, value, sizeof value);
  return size < 0 ? "none" : std::string(value, static_cast<std::size_t>(size));
}

struct stat StatOf(const std::string& path) {
  struct stat status {};
  EXPECT_EQ(stat(path.c_str(), &status), 0) << path;
  return status;
}

TEST(SaveMetadata, TheNewFileKeepsTheAclAndTheExtendedAttributes) {
  TempFolder folder;
  const std::string prefs = folder.File("prefs.js");
  WriteBytes(prefs, kPrefs);
  const std::string acl = NobodyMayWriteAcl();
  if (setxattr(prefs.c_str(), "user.origin", "kept", 4, 0) != 0 ||
      setxattr(prefs.c_str(), "system.posix_acl_access", acl.data(), acl.size(), 0) != 0) {
    GTEST_SKIP() << "the test folder's file system keeps no ACL or user attribute";
  }
  const mode_t mode = StatOf(prefs).st_mode;

  SavePreferences(prefs, {"2", "1"}, FrozenClock(kMarchFifth));

  EXPECT_EQ(Attribute(prefs, "user.origin"), "kept");
  EXPECT_EQ(Attribute(prefs, "system.posix_acl_access"), acl);
  // The group bits show the ACL's mask: the owning group gains no write bit.
  EXPECT_EQ(StatOf(prefs).st_mode, mode);
}

TEST(SaveMetadata, RootsSaveInASetGroupIdFolderKeepsTheFilesOwnerAndGroup) {
  if (geteuid() != 0) GTEST_SKIP() << "needs root to give files to other users";
  TempFolder folder;
  const std::string prefs = folder.File("prefs.js");
  WriteBytes(prefs, kPrefs);
  // A folder whose new files take its group (nobody's), and a file of another
  // user and group.
  ASSERT_EQ(chown(folder.path().c_str(), 0, kNobody), 0);
  ASSERT_EQ(chmod(folder.path().c_str(), 02775), 0);
  ASSERT_EQ(chown(prefs.c_str(), kNobody, 0), 0);
  ASSERT_EQ(chmod(prefs.c_str(), 0640), 0);

  SavePreferences(prefs, {"2", "1"}, FrozenClock(kMarchFifth));

  const struct stat saved = StatOf(prefs);
  EXPECT_EQ(saved.st_uid, kNobody);
  EXPECT_EQ(saved.st_gid, 0u);
  EXPECT_EQ(saved.st_mode & 07777, 0640u);
}

}  // namespace
}  // namespace quenmarch::test
