// The multi-string conversion both ways, through TMyRegistry on a real store.

#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "regtools/reg_constants.h"
#include "regtools/zorRegyTools.h"
#include "temp_store.h"

namespace quenmarch {

using namespace std::string_literals;
using namespace regtools;

namespace {

class MultiStringTest : public TempStoreTest {
 protected:
  // Passing true lets the key be created, since a test starts without it. A failed assertion here
  // keeps the test body from running on a closed registry.
  void SetUp() override { ASSERT_TRUE(registry_.OpenKey(kProgramKey, true)); }
  TMyRegistry registry_;
};

TEST_F(MultiStringTest, ReadsStoredBytesAsLines) {
  // One NUL at the end is dropped and each one left becomes CR LF: a NUL b NUL NUL loses its last
  // NUL and reads as two ended lines. Data without a NUL is taken whole.
  const std::pair<std::string, std::string> table[] = {
      {"a\0b\0\0"s, "a\r\nb\r\n"},
      {"a\0b\0"s, "a\r\nb"},
      {"a\0\0b\0\0"s, "a\r\n\r\nb\r\n"},
      {"\0"s, ""},
      {"\0\0"s, "\r\n"},
      {"ab", "ab"},
      {"", ""},
      {"a\r\nb\0"s, "a\r\nb"},
  };
  for (const auto& [stored, text] : table) {
    PutRaw(kPlainKey, "Lines", {kRegMultiSz, stored});
    EXPECT_EQ(registry_.ReadMultiString("Lines"), text)
        << "stored " << ::testing::PrintToString(stored);
  }
}

TEST_F(MultiStringTest, WritesLinesAsStoredBytes) {
  // Each CR LF pair becomes one NUL, then a closing NUL is added. A lone CR or LF is kept, so in a
  // CR CR LF LF b only the middle pair is replaced.
  const std::pair<std::string, std::string> table[] = {
      {"a\r\nb\r\n", "a\0b\0\0"s}, {"a\r\nb", "a\0b\0"s},         {"", "\0"s},
      {"\r\n", "\0\0"s},           {"a\r\r\n\nb", "a\r\0\nb\0"s}, {"\n\r", "\n\r\0"s},
  };
  for (const auto& [text, stored] : table) {
    registry_.WriteMultiString("Lines", text);
    EXPECT_EQ(GetRaw(kPlainKey, "Lines"), (RawValue{kRegMultiSz, stored}))
        << "text " << ::testing::PrintToString(text);
  }
}

TEST_F(MultiStringTest, TextWithoutNulReadsBackUnchanged) {
  for (const std::string text : {"", "one", "a\r\nb", "a\r\n\r\nb\r\n", "cr\ralone\nlf"}) {
    registry_.WriteMultiString("Lines", text);
    EXPECT_EQ(registry_.ReadMultiString("Lines"), text);
  }
}

TEST_F(MultiStringTest, NoDataIsEmptyWhateverTheKind) {
  EXPECT_EQ(registry_.ReadMultiString("Missing"), "");
  // Without data the type does not matter; even a DWORD reads as empty instead of raising.
  for (const std::uint32_t type : {kRegSz, kRegDword, kRegBinary, kRegMultiSz}) {
    PutRaw(kPlainKey, "Empty", {type, ""});
    EXPECT_EQ(registry_.ReadMultiString("Empty"), "") << "type " << type;
  }
}

TEST_F(MultiStringTest, OtherKindWithDataRaises) {
  for (const std::uint32_t type : {kRegSz, kRegExpandSz, kRegBinary}) {
    PutRaw(kPlainKey, "Lines", {type, "a\0b\0"s});
    try {
      (void)registry_.ReadMultiString("Lines");
      // Reached only when the read returns, so a missing exception cannot pass unnoticed.
      ADD_FAILURE() << "nothing raised for type " << type;
    } catch (const ERegistryException& error) {
      EXPECT_STREQ(error.what(), "Invalid data type for 'Lines'");
    }
  }
}

}  // namespace

}  // namespace quenmarch
