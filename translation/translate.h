#pragma once

// Translating the texts people read. Each source text is English, written
// whole at its one place as Tr("...") (or TrNoop("...") in a table that is
// translated where it is shown), so that xgettext finds it for the catalogs;
// a text without a translation stays English.

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>

namespace quenmarch {

class MoCatalog;

// Marks a source text for the catalogs where it cannot be translated yet (a
// table of constants); Tr() translates it where it is shown.
constexpr std::string_view TrNoop(std::string_view source) { return source; }

// The active catalog's translation of source, else source itself. The text
// lives as long as the program.
std::string_view Tr(std::string_view source);
// The form for n of a text with a singular and a plural.
std::string_view NTr(std::string_view singular, std::string_view plural, std::uint64_t n);

// The pattern with %1 to %9 replaced by the arguments, so that a translation
// may put them in its own order.
std::string FormatText(std::string_view pattern, std::initializer_list<std::string_view> args);

// Makes the catalog of the language ("de", "pt_BR") the active one; no
// catalog: English. Meant for the start of a program, before any text is
// shown; texts handed out before stay valid.
void UseCatalog(std::string language, std::unique_ptr<const MoCatalog> catalog);

// The language of the active catalog; empty for English.
std::string ActiveLanguage();

}  // namespace quenmarch
