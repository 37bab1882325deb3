#include <cstdlib>
#include <fstream>
#include <iterator>

#include "translation/language_choice.h"
#include "translation/system_language.h"

namespace quenmarch {
namespace {

std::optional<std::string> Variable(const char* name) {
  const char* value = std::getenv(name);  // NOLINT(concurrency-mt-unsafe): read at start only
  if (value == nullptr) return std::nullopt;
  return std::string(value);
}

// A catalog name comes from the environment: one that could leave the locale
// folder is no catalog.
bool IsPlainName(std::string_view name) {
  if (name.empty() || name.front() == '.') return false;
  return name.find('/') == std::string_view::npos;
}

// No catalog of ours comes near this; anything larger is no catalog.
constexpr std::streamsize kMaxCatalogBytes = std::streamsize{16} * 1024 * 1024;

}  // namespace

std::vector<std::string> SystemLanguages() { return LanguagesOfVariables(Variable); }

std::optional<std::string> CatalogBytesOf(std::string_view name) {
  if (!IsPlainName(name)) return std::nullopt;
  const std::string folder = Variable("QUENMARCH_LOCALEDIR").value_or(QUENMARCH_LOCALEDIR);
  const std::string path = folder + "/" + std::string(name) + "/LC_MESSAGES/quenmarch.mo";
  std::ifstream file(path, std::ios::binary);
  if (!file) return std::nullopt;
  std::string bytes;
  char buffer[8192];
  while (file.read(buffer, sizeof buffer) || file.gcount() > 0) {
    bytes.append(buffer, static_cast<std::size_t>(file.gcount()));
    if (static_cast<std::streamsize>(bytes.size()) > kMaxCatalogBytes) return std::nullopt;
  }
  if (file.bad()) return std::nullopt;
  return bytes;
}

}  // namespace quenmarch
