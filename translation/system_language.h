#pragma once

// The user's language, as the system states it, and the catalogs it has.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quenmarch {

// The languages the user asks for, most wanted first: the variables LANGUAGE,
// LC_ALL, LC_MESSAGES, LANG off Windows; the user's UI language on Windows.
std::vector<std::string> SystemLanguages();

// The bytes of the compiled catalog for a catalog name ("de", "pt_BR"):
// installed under the locale folder off Windows (QUENMARCH_LOCALEDIR names
// another one), carried in the program's resources on Windows. Nothing when
// there is none.
std::optional<std::string> CatalogBytesOf(std::string_view name);

// Makes the catalog of the user's language active, English when there is
// none; returns the catalog name used, empty for English.
std::string UseSystemLanguage();

// The same for the languages given (tests, or a program's own choice).
std::string UseLanguages(const std::vector<std::string>& languages);

}  // namespace quenmarch
