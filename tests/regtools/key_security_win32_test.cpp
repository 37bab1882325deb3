// The read-only opening against real key security: a key whose security lets
// the user only query values refuses the first two access levels, and the third
// opens it. Wine forgets a key's security when its server restarts, so each test
// sets it itself.

#include <windows.h>
// After windows.h, which it needs.
#include <gtest/gtest.h>
#include <sddl.h>

#include <string>

#include "regtools/reg_constants.h"
#include "regtools/zorRegyTools.h"
#include "temp_store.h"

namespace quenmarch {

using namespace std::string_literals;
using namespace regtools;

namespace {

// Gives the key the security described in SDDL; true when it took.
bool SetKeySecurity(const std::string& keyPath, const char* sddl) {
  HKEY key = nullptr;
  if (RegOpenKeyExA(HKEY_CURRENT_USER, keyPath.c_str(), 0, WRITE_DAC, &key) != ERROR_SUCCESS) {
    return false;
  }
  PSECURITY_DESCRIPTOR descriptor = nullptr;
  bool set = false;
  if (ConvertStringSecurityDescriptorToSecurityDescriptorA(sddl, SDDL_REVISION_1, &descriptor,
                                                           nullptr)) {
    set = RegSetKeySecurity(key, DACL_SECURITY_INFORMATION, descriptor) == ERROR_SUCCESS;
    LocalFree(descriptor);
  }
  RegCloseKey(key);
  return set;
}

LONG OpenWith(const std::string& keyPath, REGSAM access) {
  HKEY key = nullptr;
  const LONG status = RegOpenKeyExA(HKEY_CURRENT_USER, keyPath.c_str(), 0, access, &key);
  if (status == ERROR_SUCCESS) RegCloseKey(key);
  return status;
}

class QueryOnlyKeyTest : public TempStoreTest {
 protected:
  void SetUp() override {
    PutRaw(kPlainKey, "LastFile", {kRegSz, "C:\\prefs.js\0"s});
    // Everyone may query values (0x1), and nothing else.
    ASSERT_TRUE(SetKeySecurity(kPlainKey, "D:P(A;;0x1;;;WD)"));
  }
  // Full access again, so that the sandbox can be removed.
  void TearDown() override { EXPECT_TRUE(SetKeySecurity(kPlainKey, "D:P(A;;KA;;;WD)")); }
};

TEST_F(QueryOnlyKeyTest, RefusesTheFirstTwoLevels) {
  EXPECT_EQ(OpenWith(kPlainKey, KEY_READ), ERROR_ACCESS_DENIED);
  EXPECT_EQ(OpenWith(kPlainKey, READ_CONTROL | KEY_ENUMERATE_SUB_KEYS | KEY_QUERY_VALUE),
            ERROR_ACCESS_DENIED);
  EXPECT_EQ(OpenWith(kPlainKey, KEY_QUERY_VALUE), ERROR_SUCCESS);
}

TEST_F(QueryOnlyKeyTest, IsReadAtTheThirdLevel) {
  std::string text;
  EXPECT_TRUE(RegReadValue(kCurrentUserRoot, kProgramKey, "LastFile", text));
  EXPECT_EQ(text, "C:\\prefs.js");

  TMyRegistry registry;
  ASSERT_TRUE(registry.OpenKeyReadOnly(kProgramKey));
  EXPECT_EQ(registry.Access(), kKeyQueryValue);
}

TEST_F(QueryOnlyKeyTest, RefusesAWrite) {
  EXPECT_FALSE(RegWriteString(kCurrentUserRoot, kProgramKey, "LastFile", "D:\\other.js"));
  std::string text;
  EXPECT_TRUE(RegReadValue(kCurrentUserRoot, kProgramKey, "LastFile", text));
  EXPECT_EQ(text, "C:\\prefs.js");
}

}  // namespace

}  // namespace quenmarch
