#include <gtest/gtest.h>

#include <QApplication>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "tests/app/unreadable_file_case.h"

// Real widgets without a display: Qt's offscreen platform.
int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);

  // Started again by the unreadable-file test to run its case alone.
  if (const char* folder = std::getenv(quenmarch::test::kUnreadableCaseVariable)) {
    const std::string problems = quenmarch::test::RunUnreadableFileCase(folder);
    if (problems.empty()) return 0;
    std::fprintf(stderr, "unreadable-file case: %s\n", problems.c_str());
    return 1;
  }

  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
