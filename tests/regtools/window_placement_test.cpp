// The window's placement as the store keeps it: written and read back through
// the real store, and every text that is not one refused.

#include "regtools/window_placement.h"

#include <gtest/gtest.h>

#include "tests/regtools/temp_store.h"

namespace quenmarch {
namespace {

// The text is four numbers and a flag written as 1 or 0, then a semicolon and a list of further
// numbers. The first position may be negative, as -8 shows.
TEST(WindowPlacementText, ReadsWhatItWritesAndRefusesWhatNoWindowHad) {
  const WindowPlacement placement{-8, 30, 700, 480, true, {46, 251, 150, 300}};
  EXPECT_EQ(WindowPlacementText(placement), "-8,30,700,480,1;46,251,150,300");
  EXPECT_EQ(ParseWindowPlacement("-8,30,700,480,1;46,251,150,300"), placement);
  // The list may be empty, but its semicolon must stay: the same text without it is the third one
  // refused below.
  EXPECT_EQ(ParseWindowPlacement("0,0,599,422,0;"), (WindowPlacement{0, 0, 599, 422, false, {}}));
  // Each text breaks one rule or more: a part missing or too many, a size of 0 or -1, a flag of 2,
  // a gap in the list, a space, an exponent, a number too large.
  for (const char* text :
       {"", ";", "0,0,599,422,0", "0,0,599,422;1", "0,0,599,422,0,1;", "0,0,0,422,0;",
        "0,0,599,-1,0;", "0,0,599,422,2;", "0,0,599,422,0;46,,150", "0,0,599,422,0;46,0",
        "0,0,599,422,0;46,", "0, 0,599,422,0;", "0,0,599,422,0;1e3", "0,0,599,100001,0;",
        "0,0,599,422,0;1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1", "99999999999,0,599,422,0;"}) {
    EXPECT_EQ(ParseWindowPlacement(text), std::nullopt) << text;
  }
}

using WindowPlacementStore = TempStoreTest;

TEST_F(WindowPlacementStore, KeepsThePlacementBesideTheLastFile) {
  EXPECT_EQ(ReadWindowPlacement(), std::nullopt);
  const WindowPlacement placement{120, 80, 700, 500, false, {60, 170, 170, 300}};
  ASSERT_TRUE(WriteWindowPlacement(placement));
  EXPECT_EQ(ReadWindowPlacement(), placement);
  // Type 1 is a string, stored with its closing null: 31 characters and the null make 32 bytes.
  // The length is given because std::string would otherwise stop at the null.
  EXPECT_EQ(GetRaw(kPlainKey, "WindowPlacement"),
            (RawValue{1, std::string("120,80,700,500,0;60,170,170,300\0", 32)}));
}

}  // namespace
}  // namespace quenmarch
