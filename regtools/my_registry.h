#pragma once

#include <cstddef>
#include <string>

#include "regtools/registry.h"
#include "regtools/value_kind.h"

namespace quenmarch {

// TRegistry with value kinds, raw data by kind and multi-string values read
// and written as text whose lines end in CR LF. Adds no state.
class TMyRegistry : public TRegistry {
 public:
  using TRegistry::TRegistry;

  // Type and size without the data; false when the query fails.
  bool GetValueInfo(const std::string& valueName, TRegValueInfo& info) const;
  // The kind GetValueInfo reports, or rvkUnknown when the query fails.
  TRegValueKind GetValueKind(const std::string& valueName) const;

  // Stores size bytes with the raw type of kind, replacing any value of that
  // name; raises "Failed to set data for '%s'".
  void PutValueData(const std::string& valueName, const void* buffer, std::size_t size,
                    TRegValueKind kind);
  // Reads the data and returns the bytes read; kind then holds the stored
  // value's kind. Raises "Failed to get data for '%s'".
  std::size_t GetValueData(const std::string& valueName, void* buffer, std::size_t bufferSize,
                           TRegValueKind& kind) const;

  // Every NUL but the last byte becomes CR LF, then the text ends at a final
  // NUL. No data, or no such value, is the empty text; another stored kind
  // raises "Invalid data type for '%s'".
  std::string ReadMultiString(const std::string& valueName) const;
  // Every CR LF becomes one NUL, and one NUL ends the data (REG_MULTI_SZ).
  void WriteMultiString(const std::string& valueName, const std::string& text);
};

}  // namespace quenmarch
