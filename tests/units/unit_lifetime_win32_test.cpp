// On Windows the two start-up lines go to the system debug output, read here as
// a debugger reads it, and zorMisc binds the three functions of the real
// advapi32.dll.

#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "app/unit_lifetime.h"
#include "app/zorMisc.h"
#include "tests/support/debug_strings_win32.h"

namespace quenmarch {
namespace {

TEST(UnitLifetime, StartsTheSupportUnitsInOrder) {
  const test::DebuggedRun run = test::RunUnderDebugger(QUENMARCH_UNITS_PROBE, {});
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.debugStrings,
            (std::vector<std::string>{"Initialization: zorMisc", "Initialization: zorRegyTools"}));
}

TEST(UnitLifetime, BindsTheSecurityLibrary) {
  { const UnitLifetime units; }
  const HMODULE advapi32 = GetModuleHandleW(L"advapi32.dll");
  ASSERT_NE(advapi32, nullptr);
  const auto address = [&](const char* name) {
    return reinterpret_cast<void*>(GetProcAddress(advapi32, name));
  };
  const SecurityBindingTable& bindings = SecurityBindings();
  EXPECT_EQ(bindings.hAdvapi32, static_cast<void*>(advapi32));
  EXPECT_EQ(bindings.ConvertStringSidToSidA, address("ConvertStringSidToSidA"));
  EXPECT_EQ(bindings.ConvertSidToStringSidA, address("ConvertSidToStringSidA"));
  EXPECT_EQ(bindings.ConvertSecurityDescriptorToStringSecurityDescriptorA,
            address("ConvertSecurityDescriptorToStringSecurityDescriptorA"));
  EXPECT_NE(bindings.ConvertSecurityDescriptorToStringSecurityDescriptorA, nullptr);
}

}  // namespace
}  // namespace quenmarch
