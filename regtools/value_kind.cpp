/*
 * Translates between value kinds and raw registry type codes through two constant tables, one for
 * each direction. Position carries the meaning in both, so a table's entries must stay in step
 * with the enum's order or with the numeric type codes.
 */
#include "regtools/value_kind.h"

#include <array>
#include <cstddef>

#include "regtools/reg_constants.h"
#include "regtools/registry.h"

namespace quenmarch {

namespace {

// Indexed by kind.
constexpr std::array<std::uint32_t, 15> kRegTypeOfKind = {
    regtools::kRegNone,
    regtools::kRegNone,
    regtools::kRegSz,
    regtools::kRegExpandSz,
    regtools::kRegBinary,
    regtools::kRegDword,
    regtools::kRegDword,
    regtools::kRegDwordBigEndian,
    regtools::kRegLink,
    regtools::kRegMultiSz,
    regtools::kRegResourceList,
    regtools::kRegFullResourceDescriptor,
    regtools::kRegResourceRequirementsList,
    regtools::kRegQword,
    regtools::kRegQword,
};

// Indexed by raw type code.
constexpr std::array<TRegValueKind, 12> kKindOfRegType = {
    TRegValueKind::rvkNone,
    TRegValueKind::rvkString,
    TRegValueKind::rvkExpandString,
    TRegValueKind::rvkBinary,
    TRegValueKind::rvkDWord,
    TRegValueKind::rvkDWordBigEndian,
    TRegValueKind::rvkLink,
    TRegValueKind::rvkMultiString,
    TRegValueKind::rvkResourceList,
    TRegValueKind::rvkFullResourceDescriptor,
    TRegValueKind::rvkResourceRequirementsList,
    TRegValueKind::rvkQWord,
};

}  // namespace

// The two little-endian aliases share their plain kind's code, so a round trip loses them:
// rvkDWordLittleEndian is index 6, gives kRegDword, and that reads back as rvkDWord.
std::uint32_t ValueKindToRegType(TRegValueKind kind) {
  const auto index = static_cast<std::size_t>(kind);
  return index < kRegTypeOfKind.size() ? kRegTypeOfKind[index] : regtools::kRegNone;
}

// The bound check covers arbitrary codes found in a store: 11 is the last index, 12 already gives
// rvkUnknown.
TRegValueKind RegTypeToValueKind(std::uint32_t regType) {
  return regType < kKindOfRegType.size() ? kKindOfRegType[regType] : TRegValueKind::rvkUnknown;
}

void RaiseInvalidDataType(const std::string& valueName) {
  RaiseRegistryError("Invalid data type", valueName);
}

}  // namespace quenmarch
