#include "regtools/value_kind.h"

#include <array>

#include "regtools/reg_constants.h"
#include "regtools/registry.h"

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
    rvkNone,
    rvkString,
    rvkExpandString,
    rvkBinary,
    rvkDWord,
    rvkDWordBigEndian,
    rvkLink,
    rvkMultiString,
    rvkResourceList,
    rvkFullResourceDescriptor,
    rvkResourceRequirementsList,
    rvkQWord,
};

}  // namespace

std::uint32_t ValueKindToRegType(TRegValueKind kind) {
  return kind < kRegTypeOfKind.size() ? kRegTypeOfKind[kind] : regtools::kRegNone;
}

TRegValueKind RegTypeToValueKind(std::uint32_t regType) {
  return regType < kKindOfRegType.size() ? kKindOfRegType[regType] : rvkUnknown;
}

void RaiseInvalidDataType(const std::string& valueName) {
  RaiseRegistryError("Invalid data type", valueName);
}
