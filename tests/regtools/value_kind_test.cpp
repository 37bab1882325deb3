/*
 * Pins the two mappings between TRegValueKind and the store's numeric type codes, and the text of
 * the data type error. Each direction has a table of its own, since several kinds share one code
 * and the way back has to choose one of them.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>

#include "regtools/zorRegyTools.h"

namespace quenmarch {

namespace {

TEST(ValueKind, IsOneByteWithFifteenMembers) {
  static_assert(sizeof(TRegValueKind) == 1);
  // The last member's number: counted from 0 without gaps, 14 makes fifteen members.
  EXPECT_EQ(static_cast<int>(TRegValueKind::rvkQWordLittleEndian), 14);
}

TEST(ValueKind, KindToRegTypeFollowsTheTable) {
  // Three codes occur twice: 0 for rvkUnknown and rvkNone, 4 and 11 for the plain and the
  // little-endian kinds. A kind added to the enum needs a row here, as nothing checks that the
  // table is complete.
  const std::pair<TRegValueKind, std::uint32_t> table[] = {
      {TRegValueKind::rvkUnknown, 0},
      {TRegValueKind::rvkNone, 0},
      {TRegValueKind::rvkString, 1},
      {TRegValueKind::rvkExpandString, 2},
      {TRegValueKind::rvkBinary, 3},
      {TRegValueKind::rvkDWord, 4},
      {TRegValueKind::rvkDWordLittleEndian, 4},
      {TRegValueKind::rvkDWordBigEndian, 5},
      {TRegValueKind::rvkLink, 6},
      {TRegValueKind::rvkMultiString, 7},
      {TRegValueKind::rvkResourceList, 8},
      {TRegValueKind::rvkFullResourceDescriptor, 9},
      {TRegValueKind::rvkResourceRequirementsList, 10},
      {TRegValueKind::rvkQWord, 11},
      {TRegValueKind::rvkQWordLittleEndian, 11},
  };
  for (const auto& [kind, regType] : table) {
    EXPECT_EQ(ValueKindToRegType(kind), regType) << "kind " << static_cast<int>(kind);
  }
}

// Not the inverse of the above: the aliases are never read, and every
// unlisted code is rvkUnknown.
TEST(ValueKind, RegTypeToKindFollowsTheTable) {
  // The codes past 11 probe the upper edge: 12 is the first one unlisted, and the last two have
  // the top bit set, so they would turn negative if handled as signed 32-bit numbers.
  const std::pair<std::uint32_t, TRegValueKind> table[] = {
      {0, TRegValueKind::rvkNone},
      {1, TRegValueKind::rvkString},
      {2, TRegValueKind::rvkExpandString},
      {3, TRegValueKind::rvkBinary},
      {4, TRegValueKind::rvkDWord},
      {5, TRegValueKind::rvkDWordBigEndian},
      {6, TRegValueKind::rvkLink},
      {7, TRegValueKind::rvkMultiString},
      {8, TRegValueKind::rvkResourceList},
      {9, TRegValueKind::rvkFullResourceDescriptor},
      {10, TRegValueKind::rvkResourceRequirementsList},
      {11, TRegValueKind::rvkQWord},
      {12, TRegValueKind::rvkUnknown},
      {13, TRegValueKind::rvkUnknown},
      {0x80000000u, TRegValueKind::rvkUnknown},
      {0xFFFFFFFFu, TRegValueKind::rvkUnknown},
  };
  for (const auto& [regType, kind] : table) {
    EXPECT_EQ(RegTypeToValueKind(regType), kind) << "code " << regType;
  }
}

TEST(ValueKind, RaiseInvalidDataTypeNamesTheValue) {
  try {
    RaiseInvalidDataType("LastFile");
    // Reached only if the call returns. FAIL() records the failure and returns without throwing,
    // so the handler below does not see it.
    FAIL() << "nothing raised";
  } catch (const ERegistryException& error) {
    EXPECT_STREQ(error.what(), "Invalid data type for 'LastFile'");
  }
}

}  // namespace

}  // namespace quenmarch
