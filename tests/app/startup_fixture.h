#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "tests/support/temp_folder.h"

namespace quenmarch::test {

// The sample profile that ships with the program.
std::string SampleProfilePath();
// A start-up test file under tests/data/app.
std::string AppDataPath(const std::string& name);

void CopyFile(const std::string& from, const std::string& to);
// Sets the file's last-write time to this local date and time.
void SetLocalWriteTime(const std::string& path, int year, int month, int day, int hour);

// Points the settings store, HOME and XDG_CONFIG_HOME at the folder, so that no
// test reads or writes the user's own store.
void UseStoreIn(const std::string& folder);
// LastFile as the program reads it, or nothing when it cannot be read.
std::optional<std::string> StoredLastFile();
void StoreLastFile(const std::string& value);

// A temporary folder that holds the store and the files a start-up test opens.
class StartupTest : public ::testing::Test {
 protected:
  StartupTest();
  std::string Folder() const;

  TempFolder dir_;
};

}  // namespace quenmarch::test
