#include <gtest/gtest.h>

#include <memory>

#include "temp_store_posix.h"

namespace quenmarch {
namespace {

// However a test sets up its store, nothing here may reach the user's own:
// home, config folder and store file all point into a temporary folder.
class TestSandbox : public ::testing::Environment {
 public:
  void SetUp() override {
    dir_ = std::make_unique<test::TempFolder>();
    home_ = std::make_unique<test::ScopedEnvironment>("HOME", (dir_->path() / "home").string());
    config_ = std::make_unique<test::ScopedEnvironment>("XDG_CONFIG_HOME",
                                                        (dir_->path() / "config").string());
    store_ = std::make_unique<test::ScopedEnvironment>(
        "QUENMARCH_REGISTRY", (dir_->path() / "registry.sqlite3").string());
  }
  void TearDown() override {
    store_.reset();
    config_.reset();
    home_.reset();
    dir_.reset();
  }

 private:
  std::unique_ptr<test::TempFolder> dir_;
  std::unique_ptr<test::ScopedEnvironment> home_, config_, store_;
};

}  // namespace
}  // namespace quenmarch

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  ::testing::AddGlobalTestEnvironment(new quenmarch::TestSandbox);
  return RUN_ALL_TESTS();
}
