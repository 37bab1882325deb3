#include "regtools/last_file.h"

#include "regtools/zorRegyTools.h"

namespace quenmarch {

bool ReadLastFile(std::string& fileName) {
  return RegReadValue(kCurrentUserRoot, kSettingsKeyPath, kLastFileValueName, fileName);
}

bool WriteLastFile(const std::string& fileName) {
  return RegWriteString(kCurrentUserRoot, kSettingsKeyPath, kLastFileValueName, fileName);
}

}  // namespace quenmarch
