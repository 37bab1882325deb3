/*
 * Turns locale settings into an ordered list of languages, and one language into the catalog names
 * to try for it. UseLanguages passes each language through CatalogNamesOf and asks
 * IsSourceLanguage about each name before it looks for a catalog. The functions share no state and
 * do not check that a locale or a catalog exists.
 */
#include "translation/language_choice.h"

namespace quenmarch {
namespace {

bool IsUntranslatedLocale(std::string_view locale) {
  // Cuts off codeset and modifier, so "C.UTF-8" counts as C too.
  const std::string_view name = locale.substr(0, locale.find_first_of(".@"));
  return name == "C" || name == "POSIX";
}

}  // namespace

std::vector<std::string> LanguagesOfVariables(
    const std::function<std::optional<std::string>(const char*)>& variable) {
  std::string locale;
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const auto value = variable(name);
    // An empty value counts as unset: with LC_ALL="" the next variable decides.
    if (value && !value->empty()) {
      locale = *value;
      break;
    }
  }
  // gettext's rule: no locale is the C locale, and that one is not translated
  // whatever LANGUAGE says (so LC_ALL=C gives a script English).
  if (locale.empty() || IsUntranslatedLocale(locale)) return {};
  std::vector<std::string> languages;
  if (const auto list = variable("LANGUAGE")) {
    std::size_t start = 0;
    while (start <= list->size()) {
      std::size_t end = list->find(':', start);
      if (end == std::string::npos) end = list->size();
      // Empty pieces are dropped: "de::fr" gives de, fr.
      if (end > start) languages.push_back(list->substr(start, end - start));
      start = end + 1;
    }
  }
  languages.push_back(locale);
  return languages;
}

std::vector<std::string> CatalogNamesOf(std::string_view language) {
  const std::size_t at = language.find('@');
  const std::string_view modifier = at == std::string_view::npos ? "" : language.substr(at);
  std::string_view name = language.substr(0, at);
  name = name.substr(0, name.find('.'));
  std::string territory(name);
  for (char& c : territory) {
    if (c == '-') c = '_';
  }
  const std::string base = territory.substr(0, territory.find('_'));
  std::vector<std::string> names;
  // Skips repeats, since without a territory both forms are equal: "de" gives de once, not twice.
  const auto add = [&names](std::string candidate) {
    if (candidate.empty() || candidate.front() == '@') return;
    for (const std::string& known : names) {
      if (known == candidate) return;
    }
    names.push_back(std::move(candidate));
  };
  if (!modifier.empty()) add(territory + std::string(modifier));
  add(territory);
  if (!modifier.empty()) add(base + std::string(modifier));
  add(base);
  return names;
}

bool IsSourceLanguage(std::string_view name) {
  return name == "en" || name.substr(0, 3) == "en_" || name.substr(0, 3) == "en@";
}

}  // namespace quenmarch
