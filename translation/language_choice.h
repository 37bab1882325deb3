#pragma once

// Which catalog the user's language asks for.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quenmarch {

// The languages the variables LANGUAGE, LC_ALL, LC_MESSAGES and LANG ask for,
// most wanted first, read as gettext reads them (a locale need not be
// installed): the first set one of LC_ALL, LC_MESSAGES, LANG is the locale;
// LANGUAGE, a list separated by ":", comes before it unless the locale is C or
// POSIX, which asks for the untranslated texts. variable gives a variable's
// value, nothing when it is unset.
std::vector<std::string> LanguagesOfVariables(
    const std::function<std::optional<std::string>(const char*)>& variable);

// The catalog names to try for one language, most exact first:
// "de_DE.UTF-8@euro" gives de_DE@euro, de_DE, de@euro, de; "pt-BR" (the
// Windows spelling) gives pt_BR, pt.
std::vector<std::string> CatalogNamesOf(std::string_view language);

// Whether a catalog name is English, the language of the source texts.
bool IsSourceLanguage(std::string_view name);

}  // namespace quenmarch
