/*
 * Reads and writes single string-like registry values in one call, each with its own short-lived
 * accessor: set the root, open the key, then pick the accessor method by value kind. Exceptions
 * raised on the way are caught and become false, so callers have one failure result to test and
 * learn no cause.
 */
#include "regtools/zorRegyTools.h"

#include "regtools/debug_output.h"

namespace quenmarch {

bool RegWriteString(RootKeyId root, const std::string& keyPath, const std::string& valueName,
                    const std::string& value) {
  return RegWriteValue(root, keyPath, valueName, value, TRegValueKind::rvkString);
}

bool RegWriteValue(RootKeyId root, const std::string& keyPath, const std::string& valueName,
                   const std::string& value, TRegValueKind kind) {
  try {
    TMyRegistry registry;  // its destructor closes the key on every path
    registry.SetRootKey(root);
    // Passing true creates a missing key path, so a first write needs no preparation.
    if (!registry.OpenKey(keyPath, true)) return false;
    switch (kind) {
      case TRegValueKind::rvkString:
        registry.WriteString(valueName, value);
        return true;
      case TRegValueKind::rvkExpandString:
        registry.WriteExpandString(valueName, value);
        return true;
      case TRegValueKind::rvkMultiString:
        registry.WriteMultiString(valueName, value);
        return true;
      default:
        return false;
    }
  } catch (...) {
    return false;
  }
}

// On false, value keeps what the caller had in it, since it is assigned only after a read has
// succeeded.
bool RegReadValue(RootKeyId root, const std::string& keyPath, const std::string& valueName,
                  std::string& value) {
  try {
    TMyRegistry registry;
    registry.SetRootKey(root);
    if (!registry.OpenKeyReadOnly(keyPath)) return false;
    // The stored type picks the reader, so the caller need not know it; numbers and binary data
    // give false.
    switch (registry.GetValueKind(valueName)) {
      case TRegValueKind::rvkString:
      case TRegValueKind::rvkExpandString:
        value = registry.ReadString(valueName);
        return true;
      case TRegValueKind::rvkMultiString:
        value = registry.ReadMultiString(valueName);
        return true;
      default:
        return false;
    }
  } catch (...) {
    return false;
  }
}

void InitializeZorRegyTools() { WriteDebugOutput("Initialization: zorRegyTools"); }

}  // namespace quenmarch
