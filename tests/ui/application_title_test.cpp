/*
 * Checks the title made from a program's path, non-ASCII letters included.
 */
#include "ui/application_title.h"

#include <gtest/gtest.h>

namespace quenmarch {
namespace {

TEST(ApplicationTitle, IsTheFileNameUpToItsFirstDotWithTheRestInLowerCase) {
  // The first letter keeps its case, so "ÄÖÜ" gives "Äöü". A name that starts with a dot has
  // nothing before it and gives an empty title.
  const struct {
    const char* path;
    const char* title;
  } cases[] = {
      {"/usr/bin/quenmarch", "quenmarch"}, {"C:/Programs/TbQuenMarch.exe", "Tbquenmarch"},
      {"/opt/x/Quen.March.EXE", "Quen"},   {"/opt/x/.hidden", ""},
      {"relative/Ünïcode.bin", "Ünïcode"}, {"/opt/x/ÄÖÜ", "Äöü"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ApplicationTitleOf(QString::fromUtf8(c.path)), QString::fromUtf8(c.title)) << c.path;
  }
}

}  // namespace
}  // namespace quenmarch
