#pragma once

// A compiled GNU gettext catalog (.mo) read from its bytes: the translation of
// each source text, its plural forms and the language's plural rule.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "translation/plural_rule.h"

namespace quenmarch {

class MoCatalog {
 public:
  // The catalog the bytes hold; nothing when they are no .mo file, a table
  // points outside them or the catalog is not UTF-8.
  static std::optional<MoCatalog> Parse(std::string_view bytes);

  // The translation of a source text; nothing when the catalog has none.
  std::optional<std::string_view> Find(std::string_view source) const;
  // The form for n of a text with plural forms, by its singular source text.
  std::optional<std::string_view> FindPlural(std::string_view singular, std::uint64_t n) const;

  const PluralRule& Plural() const { return plural_; }

 private:
  // Each source text (its singular, for a text with plural forms) to its
  // translations, one per plural form.
  std::map<std::string, std::vector<std::string>, std::less<>> entries_;
  PluralRule plural_;
};

}  // namespace quenmarch
