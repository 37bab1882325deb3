// The window's size, place and column widths: remembered in the real settings
// store at the close and given back at the next start, and every column
// widened with the mouse.

#include "regtools/window_placement.h"

#include <gtest/gtest.h>

#include <QHeaderView>
#include <QTest>
#include <QTreeView>
#include <filesystem>

#include "tests/app/startup_fixture.h"
#include "tests/support/frozen_clock.h"
#include "tests/ui/scripted_dialogs.h"
#include "ui/FormUnitMain.h"

namespace quenmarch::test {
namespace {

class WindowPlacementTest : public StartupTest {
 protected:
  WindowPlacementTest() {
    std::filesystem::create_directory(Folder() + "/profile");
    CopyFile(SampleProfilePath(), Folder() + "/profile/prefs.js");
    dialogs_.fileAnswers.push_back(Folder() + "/profile/prefs.js");
  }

  // Starts the window as the program does and shows it.
  void Start() {
    ASSERT_TRUE(window_.FormShow());
    window_.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window_));
  }
  QTreeView& List() { return *window_.findChild<QTreeView*>(QStringLiteral("lvAccounts")); }
  QHeaderView& Header() { return *List().header(); }
  std::vector<int> Widths() {
    std::vector<int> widths;
    for (int section = 0; section < Header().count(); ++section) {
      widths.push_back(Header().sectionSize(section));
    }
    return widths;
  }

  ScriptedDialogs dialogs_;
  FrozenClock clock_{{2024, 3, 5, 14, 7, 9}};
  TformMain window_{dialogs_, clock_};
};

TEST_F(WindowPlacementTest, AFirstStartUsesTheDefaultsAndTheCloseRemembersThem) {
  Start();
  EXPECT_EQ(window_.pos(), QPoint(0, 0));
  EXPECT_EQ(window_.size(), QSize(599, 422));
  const int fill = List().viewport()->width() - 446;
  EXPECT_EQ(Widths(), (std::vector<int>{46, fill, 150, 250}));
  ASSERT_TRUE(window_.close());
  EXPECT_EQ(ReadWindowPlacement(), (WindowPlacement{0, 0, 599, 422, false, {46, fill, 150, 250}}));
}

TEST_F(WindowPlacementTest, TheNextStartGivesBackWhatTheUserArranged) {
  ASSERT_TRUE(WriteWindowPlacement({120, 80, 700, 500, false, {60, 999, 170, 300}}));
  Start();
  EXPECT_EQ(window_.pos(), QPoint(120, 80));
  EXPECT_EQ(window_.size(), QSize(700, 500));
  // Server Name takes what the others leave, whatever was stored for it.
  const int viewport = List().viewport()->width();
  EXPECT_EQ(Widths(), (std::vector<int>{60, viewport - 530, 170, 300}));

  // Identities widened by its right edge with the mouse: Server Name gives way.
  const int edge = Header().sectionViewportPosition(3) + Header().sectionSize(3) - 1;
  QTest::mousePress(Header().viewport(), Qt::LeftButton, {}, QPoint(edge, 5));
  QTest::mouseMove(Header().viewport(), QPoint(edge + 20, 5));
  QTest::mouseMove(Header().viewport(), QPoint(edge + 40, 5));
  QTest::mouseRelease(Header().viewport(), Qt::LeftButton, {}, QPoint(edge + 40, 5));
  EXPECT_EQ(Widths(), (std::vector<int>{60, viewport - 570, 170, 340}));
  // So is Host Name, by the edge it shares with Identities.
  const int hostEdge = Header().sectionViewportPosition(3) - 1;
  QTest::mousePress(Header().viewport(), Qt::LeftButton, {}, QPoint(hostEdge, 5));
  QTest::mouseMove(Header().viewport(), QPoint(hostEdge + 15, 5));
  QTest::mouseMove(Header().viewport(), QPoint(hostEdge + 30, 5));
  QTest::mouseRelease(Header().viewport(), Qt::LeftButton, {}, QPoint(hostEdge + 30, 5));
  EXPECT_EQ(Widths(), (std::vector<int>{60, viewport - 600, 200, 340}));

  window_.move(40, 30);
  window_.resize(640, 450);
  ASSERT_TRUE(window_.close());
  const std::optional<WindowPlacement> stored = ReadWindowPlacement();
  ASSERT_TRUE(stored);
  EXPECT_EQ(WindowPlacementText(*stored),
            WindowPlacementText(
                {40, 30, 640, 450, false, {60, List().viewport()->width() - 600, 200, 340}}));
}

TEST_F(WindowPlacementTest, APlaceOffEveryScreenOrALargerSizeIsNotTaken) {
  ASSERT_TRUE(WriteWindowPlacement({5000, 4000, 30000, 20000, false, {46, 100, 150, 250}}));
  Start();
  EXPECT_EQ(window_.pos(), QPoint(0, 0));
  const QSize screen = window_.screen()->availableGeometry().size();
  EXPECT_LE(window_.width(), screen.width());
  EXPECT_LE(window_.height(), screen.height());
}

}  // namespace
}  // namespace quenmarch::test
