#include <gtest/gtest.h>

#include <QApplication>

// The window tests need a QApplication, and no display: Qt's offscreen platform
// gives real widgets and real key events without one.
int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  // Tests close windows; that must not ask the application to end.
  QApplication::setQuitOnLastWindowClosed(false);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
