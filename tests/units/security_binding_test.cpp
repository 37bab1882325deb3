// The binding rules of zorMisc, run against a scripted library since the system
// security library exists only on Windows.

#include "app/security_binding.h"

#include <gtest/gtest.h>

#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/zorMisc.h"

namespace quenmarch {
namespace {

// Only the addresses of these objects are used. They stand for the library handle and the three
// functions, so the test can tell which one landed in which slot; nothing is called through them.
int gLibrary;
int gFunctions[3];
void* const kLibrary = &gLibrary;
// The order matters: index i here matches gFunctions[i], slotsFilled[i] and slots[i], and it is
// also the order in which the look-ups are expected.
const char* const kNames[3] = {"ConvertStringSidToSidA", "ConvertSidToStringSidA",
                               "ConvertSecurityDescriptorToStringSecurityDescriptorA"};

// One scripted library and the table it must leave behind. A failure stops the binding: with the
// second function missing, the first slot stays filled, the handle is null and the third name is
// not looked up.
struct BindingCase {
  const char* name;
  std::set<std::string> missing;  // looked up but not found
  std::string throwsOn;           // the look-up that raises
  bool libraryLoads;
  bool handleKept;
  std::vector<bool> slotsFilled;
  std::vector<std::string> lookedUp;
};

// GoogleTest finds this by argument-dependent look-up and prints the case's name in failure
// messages.
void PrintTo(const BindingCase& c, std::ostream* out) { *out << c.name; }

const BindingCase kCases[] = {
    {"AllFound", {}, "", true, true, {true, true, true}, {kNames[0], kNames[1], kNames[2]}},
    {"LibraryMissing", {}, "", false, false, {false, false, false}, {}},
    {"FirstMissing", {kNames[0]}, "", true, false, {false, false, false}, {kNames[0]}},
    {"SecondMissing", {kNames[1]}, "", true, false, {true, false, false}, {kNames[0], kNames[1]}},
    {"ThirdMissing",
     {kNames[2]},
     "",
     true,
     false,
     {true, true, false},
     {kNames[0], kNames[1], kNames[2]}},
    {"SecondRaises", {}, kNames[1], true, false, {true, false, false}, {kNames[0], kNames[1]}},
};

class SecurityBindingTest : public ::testing::TestWithParam<BindingCase> {};

TEST_P(SecurityBindingTest, FollowsTheMissingFunctionRules) {
  const BindingCase& c = GetParam();
  std::vector<std::string> lookedUp;
  const FunctionLookup lookup = [&](void* library, const char* name) -> void* {
    EXPECT_EQ(library, kLibrary);
    // Recorded before the look-up can raise or return null, so the name that fails still counts as
    // looked up.
    lookedUp.emplace_back(name);
    if (c.throwsOn == name) throw std::runtime_error("look-up failed");
    if (c.missing.count(name) != 0) return nullptr;
    for (int i = 0; i < 3; ++i) {
      if (std::string(kNames[i]) == name) return &gFunctions[i];
    }
    return nullptr;
  };

  SecurityBindingTable bindings;
  // An exception from the look-up must end inside the binding and leave the same state as a
  // function that was not found.
  EXPECT_NO_THROW(BindSecurityFunctions(bindings, c.libraryLoads ? kLibrary : nullptr, lookup));

  EXPECT_EQ(bindings.hAdvapi32, c.handleKept ? kLibrary : nullptr);
  const void* slots[3] = {bindings.ConvertStringSidToSidA, bindings.ConvertSidToStringSidA,
                          bindings.ConvertSecurityDescriptorToStringSecurityDescriptorA};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(slots[i], c.slotsFilled[static_cast<std::size_t>(i)] ? &gFunctions[i] : nullptr)
        << kNames[i];
  }
  // Comparing the whole sequence checks both the order and that nothing is asked for after a
  // failure or without a library.
  EXPECT_EQ(lookedUp, c.lookedUp);
}

INSTANTIATE_TEST_SUITE_P(Rules, SecurityBindingTest, ::testing::ValuesIn(kCases),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

}  // namespace
}  // namespace quenmarch
