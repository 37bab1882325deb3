/*
 * Checks how environment variables turn into a list of preferred languages, how one language turns
 * into the catalog names to try, and which names count as English.
 */
#include "translation/language_choice.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace quenmarch {
namespace {

// One environment and the languages expected from it, the preferred one first.
struct VariablesCase {
  std::map<std::string, std::string> set;
  std::vector<std::string> languages;
};

TEST(LanguageChoiceTest, FollowsTheVariablesAsGettextDoes) {
  // The locale is LC_ALL, else LC_MESSAGES, else LANG. LANGUAGE goes ahead of it only when that
  // locale is set and is not C or POSIX, so LANGUAGE=de alone gives nothing.
  const VariablesCase cases[] = {
      {{}, {}},
      {{{"LANG", "de_DE.UTF-8"}}, {"de_DE.UTF-8"}},
      {{{"LANG", "de_DE.UTF-8"}, {"LC_MESSAGES", "fr_FR.UTF-8"}}, {"fr_FR.UTF-8"}},
      {{{"LANG", "de_DE"}, {"LC_MESSAGES", "fr_FR"}, {"LC_ALL", "ja_JP.UTF-8"}}, {"ja_JP.UTF-8"}},
      // LANGUAGE, a list, comes first, empty items dropped.
      {{{"LANG", "de_DE.UTF-8"}, {"LANGUAGE", "pt_BR::ru"}}, {"pt_BR", "ru", "de_DE.UTF-8"}},
      // An empty variable counts as unset.
      {{{"LC_ALL", ""}, {"LANG", "it_IT.UTF-8"}}, {"it_IT.UTF-8"}},
      // The C locale asks for the source texts, whatever LANGUAGE says.
      {{{"LC_ALL", "C"}, {"LANGUAGE", "de"}, {"LANG", "de_DE.UTF-8"}}, {}},
      {{{"LANG", "C.UTF-8"}, {"LANGUAGE", "de"}}, {}},
      {{{"LANG", "POSIX"}}, {}},
      {{{"LANGUAGE", "de"}}, {}},
  };
  for (const VariablesCase& c : cases) {
    const auto languages =
        LanguagesOfVariables([&c](const char* name) -> std::optional<std::string> {
          // Looks in the case's map, so the real environment plays no part. A variable set to ""
          // is passed on as an empty string, not as a missing one.
          const auto found = c.set.find(name);
          if (found == c.set.end()) return std::nullopt;
          return found->second;
        });
    EXPECT_EQ(languages, c.languages) << (c.set.empty() ? "(none)" : c.set.begin()->second);
  }
}

TEST(LanguageChoiceTest, TriesTheExactCatalogFirst) {
  // The charset is dropped and a hyphen becomes an underscore. The modifier outlives the
  // territory: de@euro is tried before plain de.
  const std::pair<const char*, std::vector<std::string>> cases[] = {
      {"de_DE.UTF-8@euro", {"de_DE@euro", "de_DE", "de@euro", "de"}},
      {"de_DE.UTF-8", {"de_DE", "de"}},
      {"pt_BR", {"pt_BR", "pt"}},
      {"pt-BR", {"pt_BR", "pt"}},
      {"ja", {"ja"}},
      {"sr@latin", {"sr@latin", "sr"}},
      {".UTF-8", {}},
      {"", {}},
  };
  for (const auto& [language, names] : cases)
    EXPECT_EQ(CatalogNamesOf(language), names) << language;
}

TEST(LanguageChoiceTest, EnglishIsTheSourceLanguage) {
  for (const char* name : {"en", "en_GB", "en_US", "en@shaw"}) EXPECT_TRUE(IsSourceLanguage(name));
  // "eo", "es" and "e" begin like "en", so a check of the first letter alone would fail here.
  for (const char* name : {"eo", "de", "es", "e", ""}) EXPECT_FALSE(IsSourceLanguage(name));
}

}  // namespace
}  // namespace quenmarch
