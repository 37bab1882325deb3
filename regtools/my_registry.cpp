/*
 * Adds value kinds and multi-string text to TRegistry, working on the key that class has open.
 * PutValueData hands the kinds the base class knows to PutData and sends others straight to the
 * store with their own type code. GetValueData reads through GetData and translates the stored
 * type. The multi-string methods convert between NUL-separated bytes and CR LF text on top of
 * these two.
 */
#include "regtools/my_registry.h"

#include <cstdint>
#include <vector>

#include "regtools/key_store.h"

namespace quenmarch {

namespace {

// The kinds TRegistry's own data write knows, and how it names them.
bool IsRegistryDataKind(TRegValueKind kind, RegDataType& dataType) {
  switch (kind) {
    case TRegValueKind::rvkUnknown:
      dataType = RegDataType::rdUnknown;
      return true;
    case TRegValueKind::rvkString:
      dataType = RegDataType::rdString;
      return true;
    case TRegValueKind::rvkExpandString:
      dataType = RegDataType::rdExpandString;
      return true;
    case TRegValueKind::rvkBinary:
      dataType = RegDataType::rdBinary;
      return true;
    case TRegValueKind::rvkDWord:
      dataType = RegDataType::rdInteger;
      return true;
    // Kinds such as rvkMultiString end here with dataType untouched, and PutValueData then writes
    // them itself.
    default:
      return false;
  }
}

}  // namespace

bool TMyRegistry::GetValueInfo(const std::string& valueName, TRegValueInfo& info) const {
  // Cleared first, so a failed query leaves an empty record and not the result of an earlier call.
  info = {};
  std::uint32_t regType = 0;
  std::uint32_t size = 0;
  if (Store().QueryValue(CurrentKey(), valueName.c_str(), regType, nullptr, size) !=
      regtools::kStoreSuccess) {
    return false;
  }
  info.Kind = RegTypeToValueKind(regType);
  info.RegType = regType;
  info.Size = static_cast<std::int32_t>(size);
  return true;
}

TRegValueKind TMyRegistry::GetValueKind(const std::string& valueName) const {
  TRegValueInfo info{};
  return GetValueInfo(valueName, info) ? info.Kind : TRegValueKind::rvkUnknown;
}

void TMyRegistry::PutValueData(const std::string& valueName, const void* buffer, std::size_t size,
                               TRegValueKind kind) {
  RegDataType dataType{};
  if (IsRegistryDataKind(kind, dataType)) {
    PutData(valueName, buffer, size, dataType);
    return;
  }
  // The size is tested before the cast, which would otherwise cut it down: 4294967297 bytes would
  // be stored as 1.
  if (size > UINT32_MAX ||
      Store().SetValue(CurrentKey(), valueName.c_str(), ValueKindToRegType(kind),
                       static_cast<const std::uint8_t*>(buffer),
                       static_cast<std::uint32_t>(size)) != regtools::kStoreSuccess) {
    RaiseRegistryError("Failed to set data", valueName);
  }
}

// Both paths query the store the same way, so both report the stored kind.
std::size_t TMyRegistry::GetValueData(const std::string& valueName, void* buffer,
                                      std::size_t bufferSize, TRegValueKind& kind) const {
  std::uint32_t regType = 0;
  const std::size_t read = GetData(valueName, buffer, bufferSize, regType);
  kind = RegTypeToValueKind(regType);
  return read;
}

std::string TMyRegistry::ReadMultiString(const std::string& valueName) const {
  const std::int32_t size = GetDataSize(valueName);
  // Covers both a failed query, reported as -1, and a value without data.
  if (size <= 0) return {};
  std::vector<char> data(static_cast<std::size_t>(size));
  TRegValueKind kind = TRegValueKind::rvkMultiString;
  const std::size_t read = GetValueData(valueName, data.data(), data.size(), kind);
  // The kind is known only after the read, which overwrites the initial value of kind.
  if (kind != TRegValueKind::rvkMultiString) RaiseInvalidDataType(valueName);
  std::string text;
  // Each separator grows from one byte to two; the extra quarter is only an estimate that saves
  // reallocations.
  text.reserve(read + read / 4);
  for (std::size_t i = 0; i < read; ++i) {
    // The five bytes a, NUL, b, NUL, NUL become "a", CR LF, "b", CR LF and one last NUL, which is
    // removed below.
    if (data[i] == '\0' && i + 1 < read) {
      text += "\r\n";
    } else {
      text += data[i];
    }
  }
  // Only the last byte can still be NUL.
  if (!text.empty() && text.back() == '\0') text.pop_back();
  return text;
}

void TMyRegistry::WriteMultiString(const std::string& valueName, const std::string& text) {
  std::string data;
  data.reserve(text.size() + 1);
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Only the pair CR LF is a separator; a lone CR or LF is copied as data. The text "a", CR LF,
    // "b", CR LF gives a, NUL, b, NUL and the final NUL, which ReadMultiString turns back into the
    // same text.
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
      data += '\0';
      ++i;
    } else {
      data += text[i];
    }
  }
  data += '\0';
  PutValueData(valueName, data.data(), data.size(), TRegValueKind::rvkMultiString);
}

}  // namespace quenmarch
