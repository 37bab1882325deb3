/*
 * Checks on Windows that a locale name selects its catalog, that Tr follows the selection, and
 * that the system names one language. The selection outlasts a call, so an empty list is needed to
 * return to the source texts.
 */
#include <gtest/gtest.h>

#include <string>

#include "translation/system_language.h"
#include "translation/translate.h"

namespace quenmarch {
namespace {

// The catalogs come from the program's resources, named as Windows names
// languages ("de-DE").
TEST(UseLanguageWin32Test, ReadsTheCatalogsFromTheResources) {
  const std::pair<const char*, const char*> cases[] = {
      {"de-DE", "de"}, {"pt-BR", "pt_BR"}, {"ja-JP", "ja"}, {"pt-PT", ""}, {"en-US", ""}};
  for (const auto& [language, used] : cases) {
    EXPECT_EQ(UseLanguages({language}), used) << language;
  }
  UseLanguages({"de-DE"});
  EXPECT_EQ(Tr("&File"), "&Datei");
  UseLanguages({});
  EXPECT_EQ(Tr("&File"), "&File");
  EXPECT_FALSE(CatalogBytesOf("de/../x"));
}

TEST(UseLanguageWin32Test, TheUiLanguageIsALocaleName) {
  const auto languages = SystemLanguages();
  ASSERT_EQ(languages.size(), 1U);
  // The name depends on the machine, so no particular one is expected.
  EXPECT_FALSE(languages.front().empty());
}

}  // namespace
}  // namespace quenmarch
