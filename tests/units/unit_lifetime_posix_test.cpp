#include <gtest/gtest.h>

#include "app/unit_lifetime.h"
#include "app/zorMisc.h"

namespace quenmarch {
namespace {

// The two start-up lines reach the debug output (standard error off Windows) in unit
// order; off Windows the security library is not bound.
TEST(UnitLifetime, StartsTheSupportUnitsInOrder) {
  ::testing::internal::CaptureStderr();
  { const UnitLifetime units; }
  EXPECT_EQ(::testing::internal::GetCapturedStderr(),
            "Initialization: zorMisc\nInitialization: zorRegyTools\n");

  const SecurityBindingTable& bindings = SecurityBindings();
  EXPECT_EQ(bindings.hAdvapi32, nullptr);
  EXPECT_EQ(bindings.ConvertStringSidToSidA, nullptr);
  EXPECT_EQ(bindings.ConvertSidToStringSidA, nullptr);
  EXPECT_EQ(bindings.ConvertSecurityDescriptorToStringSecurityDescriptorA, nullptr);
}

}  // namespace
}  // namespace quenmarch
