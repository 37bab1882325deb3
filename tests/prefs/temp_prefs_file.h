#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

namespace quenmarch {

// A prefs.js with the given bytes in a fresh temporary folder named after the
// running test, removed afterwards.
class TempPrefsFile {
 public:
  explicit TempPrefsFile(const std::string& bytes) {
    const auto* info = testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string("prefs-") + info->test_suite_name() + "-" + info->name();
    std::replace(name.begin(), name.end(), '/', '_');
    folder_ = std::filesystem::path(testing::TempDir()) / name;
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
    path_ = (folder_ / "prefs.js").string();
    std::ofstream(path_, std::ios::binary) << bytes;
  }
  ~TempPrefsFile() {
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }
  TempPrefsFile(const TempPrefsFile&) = delete;
  TempPrefsFile& operator=(const TempPrefsFile&) = delete;

  const std::string& path() const { return path_; }

 private:
  std::filesystem::path folder_;
  std::string path_;
};

}  // namespace quenmarch
