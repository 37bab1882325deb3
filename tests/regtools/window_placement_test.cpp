// The window's remembered place and column widths: the texts they are kept as,
// what a hand-edited value may hold, and the round trip through the store.

#include "regtools/window_placement.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "temp_store.h"

namespace quenmarch {
namespace {

TEST(WindowPlacementText, OnlyWholeSoundValuesAreTaken) {
  const WindowPlacement placed{-8, 30, 700, 500, true};
  EXPECT_EQ(WindowPlacementText(placed), "-8,30,700,500,1");
  EXPECT_EQ(ParseWindowPlacement("-8,30,700,500,1"), placed);
  EXPECT_EQ(ParseWindowPlacement("0,0,599,422,0"), (WindowPlacement{0, 0, 599, 422, false}));
  for (const char* refused : {"", "1,2,3,4", "1,2,3,4,0,5", "1,2,0,4,0", "1,2,3,-4,0", "1,2,3,4,2",
                              "1, 2,3,4,0", "1,2,3,4,0,", "a,2,3,4,0", "99999999999,2,3,4,0"}) {
    SCOPED_TRACE(refused);
    EXPECT_EQ(ParseWindowPlacement(refused), std::nullopt);
  }

  EXPECT_EQ(ColumnWidthsText({46, 280, 150, 250}), "46,280,150,250");
  EXPECT_EQ(ParseColumnWidths("46,280,150,250", 4), (std::vector<int>{46, 280, 150, 250}));
  EXPECT_EQ(ParseColumnWidths("46,280,150", 4), std::nullopt);  // a column more since
  EXPECT_EQ(ParseColumnWidths("46,0,150,250", 4), std::nullopt);
}

class WindowPlacementStore : public TempStoreTest {};

TEST_F(WindowPlacementStore, WrittenValuesAreReadBackBesideTheLastFile) {
  EXPECT_EQ(ReadWindowPlacement(), std::nullopt);  // first run
  EXPECT_EQ(ReadColumnWidths(4), std::nullopt);
  ASSERT_TRUE(WriteWindowPlacement({10, 20, 640, 480, false}));
  ASSERT_TRUE(WriteColumnWidths({46, 300, 120, 200}));
  EXPECT_EQ(ReadWindowPlacement(), (WindowPlacement{10, 20, 640, 480, false}));
  EXPECT_EQ(ReadColumnWidths(4), (std::vector<int>{46, 300, 120, 200}));
  EXPECT_EQ(GetRaw(kPlainKey, kWindowPlacementValueName),
            (RawValue{1, std::string("10,20,640,480,0\0", 16)}));  // REG_SZ with its NUL
  ExpectStoreIntact();
}

}  // namespace
}  // namespace quenmarch
