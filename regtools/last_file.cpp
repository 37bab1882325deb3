#include "regtools/last_file.h"

#include <chrono>

#include "regtools/key_store.h"
#include "regtools/zorRegyTools.h"

namespace quenmarch {

bool ReadLastFile(std::string& fileName) {
  // A window asks at start-up: a store that another program keeps busy costs
  // about a second, then the name is simply not proposed (the log says why).
  const regtools::StoreWaitLimit bound(kLastFileWait);
  return RegReadValue(kCurrentUserRoot, kSettingsKeyPath, kLastFileValueName, fileName);
}

bool WriteLastFile(const std::string& fileName) {
  return RegWriteString(kCurrentUserRoot, kSettingsKeyPath, kLastFileValueName, fileName);
}

}  // namespace quenmarch
