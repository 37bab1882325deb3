#include <memory>

#include "translation/language_choice.h"
#include "translation/mo_catalog.h"
#include "translation/system_language.h"
#include "translation/translate.h"

namespace quenmarch {

std::string UseLanguages(const std::vector<std::string>& languages) {
  for (const std::string& language : languages) {
    for (const std::string& name : CatalogNamesOf(language)) {
      if (IsSourceLanguage(name)) {
        UseCatalog({}, nullptr);
        return {};
      }
      const auto bytes = CatalogBytesOf(name);
      if (!bytes) continue;
      // A damaged catalog is passed over as a missing one: English is better
      // than no window.
      auto catalog = MoCatalog::Parse(*bytes);
      if (!catalog) continue;
      UseCatalog(name, std::make_unique<const MoCatalog>(std::move(*catalog)));
      return name;
    }
  }
  UseCatalog({}, nullptr);
  return {};
}

std::string UseSystemLanguage() { return UseLanguages(SystemLanguages()); }

}  // namespace quenmarch
