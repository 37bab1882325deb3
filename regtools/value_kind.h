#pragma once

#include <cstdint>
#include <string>

namespace quenmarch {

// Every registry value type, the two little-endian aliases included;
// rvkUnknown stands for a raw type code the registry does not publish.
enum class TRegValueKind : std::uint8_t {
  rvkUnknown,
  rvkNone,
  rvkString,
  rvkExpandString,
  rvkBinary,
  rvkDWord,
  rvkDWordLittleEndian,
  rvkDWordBigEndian,
  rvkLink,
  rvkMultiString,
  rvkResourceList,
  rvkFullResourceDescriptor,
  rvkResourceRequirementsList,
  rvkQWord,
  rvkQWordLittleEndian,
};

struct TRegValueInfo {
  TRegValueKind Kind;
  std::uint32_t RegType;  // the raw type code as the store reports it
  std::int32_t Size;      // the data size in bytes
};

// The raw type written for a kind; rvkUnknown writes REG_NONE.
std::uint32_t ValueKindToRegType(TRegValueKind kind);
// The kind read for a raw type: codes 4 and 11 read as rvkDWord and rvkQWord,
// never as their aliases; codes from 12 up read as rvkUnknown.
TRegValueKind RegTypeToValueKind(std::uint32_t regType);

// Raises ERegistryException "Invalid data type for '<value name>'".
[[noreturn]] void RaiseInvalidDataType(const std::string& valueName);

}  // namespace quenmarch
