// The accessor's own rules: paths, open and close, typed and raw data.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "recording_store.h"
#include "regtools/reg_constants.h"
#include "regtools/zorRegyTools.h"
#include "temp_store.h"

namespace quenmarch {

using namespace std::string_literals;
using namespace regtools;

namespace {

// Each test gets a new script and an accessor whose store follows it. The test keeps its own
// pointer to the script, so it can change the refusals midway and read the handle balance
// afterwards.
class RegistryTest : public TempStoreTest {
 protected:
  // Must stay declared before registry_, whose initialiser copies this pointer.
  std::shared_ptr<StoreScript> script_ = std::make_shared<StoreScript>();
  TMyRegistry registry_{std::make_unique<RecordingStore>(script_)};
};

// Runs the call and returns the message of the ERegistryException it raises. Other exception types
// pass through and fail the test.
template <typename Call>
std::string RaisedMessage(Call call) {
  try {
    call();
  } catch (const ERegistryException& error) {
    return error.what();
  }
  // Matches no expected message, so a call that raises nothing shows up in the comparison.
  return "(nothing raised)";
}

TEST_F(RegistryTest, NewAccessorHasUserRootFullAccessAndNoKey) {
  EXPECT_EQ(registry_.RootKey(), kCurrentUserRoot);
  EXPECT_EQ(registry_.Access(), kKeyAllAccess);
  EXPECT_FALSE(registry_.HasCurrentKey());
}

TEST_F(RegistryTest, RelativePathsStartAtTheOpenKey) {
  // The leading and trailing backslashes are both dropped from the path, which leaves "Software"
  // for the next, relative path to be joined to.
  ASSERT_TRUE(registry_.OpenKey("\\Software\\", true));
  ASSERT_TRUE(registry_.OpenKey("Valdrenco Software", true));
  EXPECT_EQ(registry_.CurrentPath(), "Software\\Valdrenco Software");
  registry_.WriteString("Here", "1");
  EXPECT_TRUE(GetRaw("Software\\Valdrenco Software", "Here"));

  // A leading backslash goes back to the root.
  ASSERT_TRUE(registry_.OpenKey("\\Other", true));
  EXPECT_EQ(registry_.CurrentPath(), "Other");
  // Three keys have been opened by now; a balance of 1 means the first two were closed.
  EXPECT_EQ(script_->openHandles, 1) << "opening a key closes the one before";

  registry_.CloseKey();
  EXPECT_FALSE(registry_.HasCurrentKey());
  EXPECT_EQ(script_->openHandles, 0);
  registry_.CloseKey();  // nothing open: nothing happens
  EXPECT_EQ(script_->openHandles, 0);
}

TEST_F(RegistryTest, OpeningForWritingCreatesEveryMissingKey) {
  ASSERT_TRUE(registry_.OpenKey(kProgramKey, true));
  for (const std::string& path : {"Software"s, "Software\\Valdrenco Software"s,
                                  "Software\\Valdrenco Software\\Ostravane"s, kPlainKey}) {
    EXPECT_TRUE(KeyExists(path)) << path;
  }
}

TEST_F(RegistryTest, OpeningWithoutCreateNeedsTheKey) {
  EXPECT_FALSE(registry_.OpenKey(kProgramKey, false));
  // Not even the first part of the path may be left behind by the failed opening.
  EXPECT_FALSE(KeyExists("Software"));
  // The s suffix keeps the NUL, so two bytes are stored: the letter and its terminator.
  PutRaw(kPlainKey, "v", {kRegSz, "x\0"s});
  EXPECT_TRUE(registry_.OpenKey(kProgramKey, false));
}

TEST_F(RegistryTest, ChangingTheRootClosesTheKey) {
  ASSERT_TRUE(registry_.OpenKey(kProgramKey, true));
  registry_.SetRootKey(kCurrentUserRoot);
  EXPECT_TRUE(registry_.HasCurrentKey()) << "the same root keeps the key";
  // A different root makes the open key meaningless. The balance of 0 below shows that the handle
  // was really closed, not just forgotten.
  registry_.SetRootKey(RootKeyId{0x80000002u});
  EXPECT_FALSE(registry_.HasCurrentKey());
  EXPECT_EQ(script_->openHandles, 0);
}

TEST_F(RegistryTest, ReleasingTheAccessorClosesItsKey) {
  {
    // This accessor shares the script with the fixture's own, which has no key open here, so the
    // balance counts this one's key alone.
    TMyRegistry registry(std::make_unique<RecordingStore>(script_));
    ASSERT_TRUE(registry.OpenKey(kProgramKey, true));
    EXPECT_EQ(script_->openHandles, 1);
  }
  EXPECT_EQ(script_->openHandles, 0);
}

TEST_F(RegistryTest, ReadOnlyOpeningNeverCreates) {
  EXPECT_FALSE(registry_.OpenKeyReadOnly(kProgramKey));
  EXPECT_FALSE(KeyExists("Software"));
}

TEST_F(RegistryTest, ReadOnlyOpeningKeepsTheGrantedLevel) {
  PutRaw(kPlainKey, "LastFile", {kRegSz, "x\0"s});
  // With these two levels refused, only an attempt with kKeyQueryValue alone can succeed, so the
  // accessor has to fall back to it. Access() must then report that level and not the
  // kKeyAllAccess it started with.
  script_->refusedAccess = {kKeyRead, kReadControl | kKeyEnumerateSubKeys | kKeyQueryValue};
  ASSERT_TRUE(registry_.OpenKeyReadOnly(kProgramKey));
  EXPECT_EQ(registry_.Access(), kKeyQueryValue);
  EXPECT_EQ(registry_.ReadString("LastFile"), "x");
  // The store refuses a write through a key opened to query only.
  EXPECT_EQ(RaisedMessage([&] { registry_.WriteString("LastFile", "y"); }),
            "Failed to set data for 'LastFile'");
  EXPECT_EQ(GetRaw(kPlainKey, "LastFile"), (RawValue{kRegSz, "x\0"s}));
}

TEST_F(RegistryTest, RefusedReadOnlyOpeningKeepsTheOpenKey) {
  ASSERT_TRUE(registry_.OpenKey(kProgramKey, true));
  // Now the query-only level is refused as well, so no fallback is left. The failed call must
  // leave the earlier key, its path and its access level in place.
  script_->refusedAccess = {kKeyRead, kReadControl | kKeyEnumerateSubKeys | kKeyQueryValue,
                            kKeyQueryValue};
  EXPECT_FALSE(registry_.OpenKeyReadOnly("\\Software"));
  EXPECT_EQ(registry_.CurrentPath(), kPlainKey);
  EXPECT_EQ(registry_.Access(), kKeyAllAccess);
}

TEST_F(RegistryTest, DataSizeIsMinusOneWhenTheQueryFails) {
  ASSERT_TRUE(registry_.OpenKey(kProgramKey, true));
  EXPECT_EQ(registry_.GetDataSize("Missing"), -1);
  // Five characters give a size of 5; the literal's own NUL is not part of the data.
  PutRaw(kPlainKey, "Five", {kRegBinary, "12345"});
  EXPECT_EQ(registry_.GetDataSize("Five"), 5);
}

TEST_F(RegistryTest, StringReadOfOtherTypes) {
  ASSERT_TRUE(registry_.OpenKey(kProgramKey, true));
  // No data, or no value, is the empty text whatever the type.
  PutRaw(kPlainKey, "EmptyDword", {kRegDword, ""});
  EXPECT_EQ(registry_.ReadString("EmptyDword"), "");
  EXPECT_EQ(registry_.ReadString("Missing"), "");
  // Without the s suffix the text would end at the first NUL and hold one byte instead of four.
  PutRaw(kPlainKey, "Dword", {kRegDword, "\1\0\0\0"s});
  // Once there is data, the type decides: a number is refused, not turned into text.
  EXPECT_EQ(RaisedMessage([&] { (void)registry_.ReadString("Dword"); }),
            "Invalid data type for 'Dword'");
  // A list of lines is refused too, although its data is text.
  PutRaw(kPlainKey, "Lines", {kRegMultiSz, "a\0b\0"s});
  EXPECT_EQ(RaisedMessage([&] { (void)registry_.ReadString("Lines"); }),
            "Invalid data type for 'Lines'");
}

TEST_F(RegistryTest, ValueInfoReportsTheRawType) {
  ASSERT_TRUE(registry_.OpenKey(kProgramKey, true));
  // A raw type that has no kind of its own: the kind comes back as rvkUnknown, while RegType still
  // carries 42 and Size the three bytes.
  PutRaw(kPlainKey, "Odd", {42, "abc"});
  TRegValueInfo info{};
  ASSERT_TRUE(registry_.GetValueInfo("Odd", info));
  EXPECT_EQ(info.Kind, TRegValueKind::rvkUnknown);
  EXPECT_EQ(info.RegType, 42u);
  EXPECT_EQ(info.Size, 3);
  EXPECT_FALSE(registry_.GetValueInfo("Missing", info));
  // A missing value gives the same answer as an unrecognised type; the result of GetValueInfo
  // tells the two apart.
  EXPECT_EQ(registry_.GetValueKind("Missing"), TRegValueKind::rvkUnknown);
  PutRaw(kPlainKey, "Q", {kRegQword, "12345678"});
  EXPECT_EQ(registry_.GetValueKind("Q"), TRegValueKind::rvkQWord);
}

// Both write paths (the accessor's own data write for its five kinds, the
// direct set for the rest) store the kind's raw type, and the data read
// reports the stored kind.
TEST_F(RegistryTest, ValueDataRoundTripsForEveryKind) {
  ASSERT_TRUE(registry_.OpenKey(kProgramKey, true));
  // Ends in NUL: Windows' A functions convert the string types, and store a
  // string without its NUL with one byte more (measured under Wine).
  const std::string bytes = "\x01\x00\xff\x7f\x00"s;
  // Relies on the kinds being numbered without gaps from 0 and on rvkQWordLittleEndian being the
  // last; a kind added after it would not be tested.
  for (int ordinal = 0; ordinal <= static_cast<int>(TRegValueKind::rvkQWordLittleEndian);
       ++ordinal) {
    const auto kind = static_cast<TRegValueKind>(ordinal);
    const std::string name = "v" + std::to_string(ordinal);
    registry_.PutValueData(name, bytes.data(), bytes.size(), kind);
    EXPECT_EQ(GetRaw(kPlainKey, name), (RawValue{ValueKindToRegType(kind), bytes}))
        << "kind " << ordinal;
    std::vector<char> buffer(bytes.size());
    TRegValueKind readKind = TRegValueKind::rvkMultiString;
    EXPECT_EQ(registry_.GetValueData(name, buffer.data(), buffer.size(), readKind), bytes.size());
    EXPECT_EQ(std::string(buffer.begin(), buffer.end()), bytes);
    // Kinds that share a raw type cannot be told apart once stored, so the expected kind is mapped
    // to its raw type and back instead of being compared with the one written.
    EXPECT_EQ(readKind, RegTypeToValueKind(ValueKindToRegType(kind))) << "kind " << ordinal;
  }
}

TEST_F(RegistryTest, DataFailuresRaiseWithTheValueName) {
  ASSERT_TRUE(registry_.OpenKey(kProgramKey, true));
  PutRaw(kPlainKey, "Four", {kRegBinary, "1234"});
  // One byte less than the four stored, so the read must raise and not hand back a shortened
  // value.
  char small[3];
  TRegValueKind kind = TRegValueKind::rvkBinary;
  EXPECT_EQ(RaisedMessage([&] { registry_.GetValueData("Four", small, sizeof small, kind); }),
            "Failed to get data for 'Four'");
  EXPECT_EQ(RaisedMessage([&] { registry_.GetValueData("Missing", small, sizeof small, kind); }),
            "Failed to get data for 'Missing'");
  // From here on the script refuses each set before it reaches the real store, so the value must
  // still hold its first four bytes and its binary type at the end.
  script_->failSets = true;
  for (const TRegValueKind failing : {TRegValueKind::rvkString, TRegValueKind::rvkQWord}) {
    EXPECT_EQ(RaisedMessage([&] { registry_.PutValueData("Four", "x", 1, failing); }),
              "Failed to set data for 'Four'");
  }
  EXPECT_EQ(RaisedMessage([&] { registry_.WriteExpandString("Four", "x"); }),
            "Failed to set data for 'Four'");
  EXPECT_EQ(RaisedMessage([&] { registry_.WriteMultiString("Four", "x"); }),
            "Failed to set data for 'Four'");
  EXPECT_EQ(GetRaw(kPlainKey, "Four"), (RawValue{kRegBinary, "1234"}));
}

}  // namespace

}  // namespace quenmarch
