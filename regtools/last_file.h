#pragma once

// The preferences file accepted last, remembered per user in the settings store
// as the string value LastFile.

#include <chrono>
#include <string>

namespace quenmarch {

inline constexpr const char* kSettingsKeyPath =
    "\\Software\\Valdrenco Software\\Ostravane\\Thunderbird\\";
inline constexpr const char* kLastFileValueName = "LastFile";

// The longest ReadLastFile waits for a store another program holds.
inline constexpr std::chrono::milliseconds kLastFileWait{1000};

// Reads the remembered name into fileName; false (fileName untouched) when
// nothing can be read: first run, key or value missing, a kind not read as text,
// a store another program held for longer than kLastFileWait.
bool ReadLastFile(std::string& fileName);
// Remembers the name; false when the store refuses it.
bool WriteLastFile(const std::string& fileName);

}  // namespace quenmarch
