/*
 * Looks up shown texts in the one active catalog and fills in their arguments. UseCatalog
 * publishes a catalog through an atomic pointer that Tr and NTr read without the mutex, which
 * guards the language name and the list of kept catalogs. Without a translation the caller gets
 * its own view back, not a copy.
 */
#include "translation/translate.h"

#include <atomic>
#include <mutex>
#include <vector>

#include "translation/mo_catalog.h"

namespace quenmarch {
namespace {

struct Catalogs {
  std::mutex mutex;
  // Every catalog once made active stays, so that a text it gave out never
  // dangles.
  std::vector<std::unique_ptr<const MoCatalog>> kept;
  std::string language;
  std::atomic<const MoCatalog*> active{nullptr};
};

Catalogs& TheCatalogs() {
  static Catalogs catalogs;
  return catalogs;
}

}  // namespace

std::string_view Tr(std::string_view source) {
  // Pairs with the release store in UseCatalog, so a thread that sees the pointer also sees the
  // finished catalog.
  const MoCatalog* catalog = TheCatalogs().active.load(std::memory_order_acquire);
  if (catalog == nullptr || source.empty()) return source;
  return catalog->Find(source).value_or(source);
}

std::string_view NTr(std::string_view singular, std::string_view plural, std::uint64_t n) {
  const MoCatalog* catalog = TheCatalogs().active.load(std::memory_order_acquire);
  if (catalog != nullptr) {
    if (const auto form = catalog->FindPlural(singular, n)) return *form;
  }
  return n == 1 ? singular : plural;
}

std::string FormatText(std::string_view pattern, std::initializer_list<std::string_view> args) {
  std::string text;
  text.reserve(pattern.size());
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    if (pattern[i] == '%' && i + 1 < pattern.size() && pattern[i + 1] >= '1' &&
        pattern[i + 1] <= '9') {
      const auto index = static_cast<std::size_t>(pattern[i + 1] - '1');
      // A number without an argument stays as written: "%3" with two arguments remains "%3".
      // Inserted arguments are not scanned again.
      if (index < args.size()) {
        text += *(args.begin() + index);
        ++i;
        continue;
      }
    }
    text += pattern[i];
  }
  return text;
}

void UseCatalog(std::string language, std::unique_ptr<const MoCatalog> catalog) {
  Catalogs& catalogs = TheCatalogs();
  const std::lock_guard lock(catalogs.mutex);
  catalogs.language = catalog ? std::move(language) : std::string();
  // Must come before the move below, which empties catalog; the object itself keeps its address.
  catalogs.active.store(catalog.get(), std::memory_order_release);
  if (catalog) catalogs.kept.push_back(std::move(catalog));
}

std::string ActiveLanguage() {
  Catalogs& catalogs = TheCatalogs();
  const std::lock_guard lock(catalogs.mutex);
  return catalogs.language;
}

}  // namespace quenmarch
