// Off Windows the unit's start-up line goes to standard error.

#include <gtest/gtest.h>

#include "regtools/zorRegyTools.h"

namespace quenmarch {

namespace {

TEST(UnitStartUp, InitialisationWritesOneDebugLine) {
  ::testing::internal::CaptureStderr();
  InitializeZorRegyTools();
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "Initialization: zorRegyTools\n");
}

}  // namespace

}  // namespace quenmarch
