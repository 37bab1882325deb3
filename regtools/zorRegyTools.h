#pragma once

// Unit zorRegyTools: typed values under a key of the per-user settings store
// (the registry on Windows, an SQLite file elsewhere).

#include <string>

#include "regtools/my_registry.h"
#include "regtools/registry.h"
#include "regtools/root_key.h"
#include "regtools/value_kind.h"

namespace quenmarch {

// The three routines never raise: every failure is the result false.

// RegWriteValue with rvkString.
bool RegWriteString(RootKeyId root, const std::string& keyPath, const std::string& valueName,
                    const std::string& value);
// Writes the text as a value of kind rvkString, rvkExpandString (stored
// unexpanded) or rvkMultiString, creating the key where missing. Any other
// kind writes nothing and gives false, though the key path now exists.
bool RegWriteValue(RootKeyId root, const std::string& keyPath, const std::string& valueName,
                   const std::string& value, TRegValueKind kind);
// Reads a string, expandable-string or multi-string value as text. Never
// creates the key; on false value holds what it held before.
bool RegReadValue(RootKeyId root, const std::string& keyPath, const std::string& valueName,
                  std::string& value);

// Unit start-up: writes "Initialization: zorRegyTools" to the debug output.
void InitializeZorRegyTools();

}  // namespace quenmarch
