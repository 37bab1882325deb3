#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>

#include "regtools/zorRegyTools.h"

namespace {

TEST(ValueKind, IsOneByteWithFifteenMembers) {
  static_assert(sizeof(TRegValueKind) == 1);
  EXPECT_EQ(static_cast<int>(rvkQWordLittleEndian), 14);
}

TEST(ValueKind, KindToRegTypeFollowsTheTable) {
  const std::pair<TRegValueKind, std::uint32_t> table[] = {
      {rvkUnknown, 0},
      {rvkNone, 0},
      {rvkString, 1},
      {rvkExpandString, 2},
      {rvkBinary, 3},
      {rvkDWord, 4},
      {rvkDWordLittleEndian, 4},
      {rvkDWordBigEndian, 5},
      {rvkLink, 6},
      {rvkMultiString, 7},
      {rvkResourceList, 8},
      {rvkFullResourceDescriptor, 9},
      {rvkResourceRequirementsList, 10},
      {rvkQWord, 11},
      {rvkQWordLittleEndian, 11},
  };
  for (const auto& [kind, regType] : table) {
    EXPECT_EQ(ValueKindToRegType(kind), regType) << "kind " << static_cast<int>(kind);
  }
}

// Not the inverse of the above: the aliases are never read, and every
// unlisted code is rvkUnknown.
TEST(ValueKind, RegTypeToKindFollowsTheTable) {
  const std::pair<std::uint32_t, TRegValueKind> table[] = {
      {0, rvkNone},
      {1, rvkString},
      {2, rvkExpandString},
      {3, rvkBinary},
      {4, rvkDWord},
      {5, rvkDWordBigEndian},
      {6, rvkLink},
      {7, rvkMultiString},
      {8, rvkResourceList},
      {9, rvkFullResourceDescriptor},
      {10, rvkResourceRequirementsList},
      {11, rvkQWord},
      {12, rvkUnknown},
      {13, rvkUnknown},
      {0x80000000u, rvkUnknown},
      {0xFFFFFFFFu, rvkUnknown},
  };
  for (const auto& [regType, kind] : table) {
    EXPECT_EQ(RegTypeToValueKind(regType), kind) << "code " << regType;
  }
}

TEST(ValueKind, RaiseInvalidDataTypeNamesTheValue) {
  try {
    RaiseInvalidDataType("LastFile");
    FAIL() << "nothing raised";
  } catch (const ERegistryException& error) {
    EXPECT_STREQ(error.what(), "Invalid data type for 'LastFile'");
  }
}

}  // namespace
