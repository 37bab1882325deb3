#include <gtest/gtest.h>

#include <string>

#include "tests/support/scoped_environment.h"
#include "tests/support/temp_folder.h"
#include "translation/mo_catalog.h"
#include "translation/system_language.h"
#include "translation/translate.h"

namespace quenmarch {
namespace {

class UseLanguageTest : public ::testing::Test {
 protected:
  void TearDown() override { UseLanguages({}); }

  test::ScopedEnvironment folder_{"QUENMARCH_LOCALEDIR", QUENMARCH_LOCALE_BUILD_DIR};
};

TEST_F(UseLanguageTest, PicksTheFirstLanguageThatHasACatalog) {
  const std::pair<std::vector<std::string>, std::string> cases[] = {
      {{"de_DE.UTF-8"}, "de"},
      {{"pt_BR.UTF-8"}, "pt_BR"},
      {{"pt_PT.UTF-8"}, ""},  // no catalog for Portugal's Portuguese: English
      {{"xx_YY", "ja_JP.UTF-8"}, "ja"},
      // English asked for before German: no catalog is English's.
      {{"en_GB.UTF-8", "de_DE.UTF-8"}, ""},
      {{"../de"}, ""},
      {{}, ""},
  };
  for (const auto& [languages, used] : cases) {
    EXPECT_EQ(UseLanguages(languages), used) << (languages.empty() ? "" : languages.front());
    EXPECT_EQ(ActiveLanguage(), used);
  }
}

TEST_F(UseLanguageTest, TranslatesThroughTheActiveCatalog) {
  UseLanguages({"de_DE.UTF-8"});
  EXPECT_EQ(Tr("&File"), "&Datei");
  EXPECT_EQ(Tr("Not a source text"), "Not a source text");
  const std::string_view skips =
      "Thunderbird skips %1 entry of the stored account order; point here for details.";
  const std::string_view skipsMany =
      "Thunderbird skips %1 entries of the stored account order; point here for details.";
  EXPECT_EQ(FormatText(NTr(skips, skipsMany, 2), {"2"}),
            "Thunderbird überspringt 2 Einträge der gespeicherten Reihenfolge der Konten; für "
            "Einzelheiten hierher zeigen.");
  const std::string_view german = Tr("&Save");

  UseLanguages({"ru_RU.UTF-8"});
  // Russian: one form for 21, another for 3, a third for 5.
  EXPECT_TRUE(FormatText(NTr(skips, skipsMany, 21), {"21"})
                  .starts_with("Thunderbird пропускает 21 запись "));
  EXPECT_TRUE(
      FormatText(NTr(skips, skipsMany, 3), {"3"}).starts_with("Thunderbird пропускает 3 записи "));
  EXPECT_TRUE(
      FormatText(NTr(skips, skipsMany, 5), {"5"}).starts_with("Thunderbird пропускает 5 записей "));
  // A text handed out by an earlier catalog stays valid.
  EXPECT_EQ(german, "&Speichern");

  UseLanguages({});
  EXPECT_EQ(Tr("&File"), "&File");
  EXPECT_EQ(NTr(skips, skipsMany, 1), skips);
  EXPECT_EQ(NTr(skips, skipsMany, 0), skipsMany);
}

TEST_F(UseLanguageTest, TheSystemLanguageFollowsTheVariables) {
  const test::ScopedEnvironment all("LC_ALL", std::nullopt);
  const test::ScopedEnvironment messages("LC_MESSAGES", std::nullopt);
  // A locale that is not installed still picks its catalog.
  const test::ScopedEnvironment lang("LANG", "fr_CA.UTF-8");
  {
    const test::ScopedEnvironment language("LANGUAGE", "pl:de");
    EXPECT_EQ(UseSystemLanguage(), "pl");
  }
  const test::ScopedEnvironment language("LANGUAGE", std::nullopt);
  EXPECT_EQ(UseSystemLanguage(), "fr");
  EXPECT_EQ(Tr("&Edit"), "&Édition");
}

// The catalogs the build compiles from po/ with msgfmt.
TEST(MoCatalogTest, ReadsEveryCatalogTheBuildCompiles) {
  for (const char* language : {"de", "es", "fr", "it", "ja", "pl", "pt_BR", "ru"}) {
    const std::string path =
        std::string(QUENMARCH_LOCALE_BUILD_DIR) + "/" + language + "/LC_MESSAGES/quenmarch.mo";
    const auto catalog = MoCatalog::Parse(test::ReadBytes(path));
    ASSERT_TRUE(catalog) << path;
    EXPECT_TRUE(catalog->Find("&File")) << language;
    EXPECT_TRUE(catalog->FindPlural(
        "Thunderbird skips %1 entry of the stored account order; point here for details.", 2))
        << language;
  }
}

TEST(FormatTextTest, PutsEachArgumentWhereThePatternSays) {
  EXPECT_EQ(FormatText("«%2» ← «%1»", {"a", "b"}), "«b» ← «a»");
  // Placeholders without an argument, a lone %, and an argument that itself
  // holds a placeholder stay as they are.
  EXPECT_EQ(FormatText("%1 %3 100% %", {"%2", "x"}), "%2 %3 100% %");
}

}  // namespace
}  // namespace quenmarch
