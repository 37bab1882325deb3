/*
 * Decodes a .mo file held in memory into a map from source texts to their translated forms, and
 * answers lookups from that map. Parse reads numbers and strings through Reader, which checks each
 * position against the buffer, and copies the strings, so the catalog does not need the bytes
 * afterwards. The entry with an empty source text is the header, whose plural rule FindPlural
 * later uses to choose a form. Lookups return views into the map's own strings, so they must not
 * outlive the catalog.
 */
#include "translation/mo_catalog.h"

#include <cstdint>

namespace quenmarch {
namespace {

constexpr std::uint32_t kMagic = 0x950412de;

class Reader {
 public:
  explicit Reader(std::string_view bytes) : bytes_(bytes) {}

  bool ReadWord(std::size_t offset, bool bigEndian, std::uint32_t& word) const {
    // Subtracts instead of testing offset + 4, which could wrap around for a huge offset.
    if (offset > bytes_.size() || bytes_.size() - offset < 4) return false;
    word = 0;
    for (int i = 0; i < 4; ++i) {
      // Goes from the most significant byte down: bytes 0 to 3 when big-endian, 3 to 0 otherwise.
      const auto byte = static_cast<std::uint32_t>(static_cast<unsigned char>(
          bytes_[offset + static_cast<std::size_t>(bigEndian ? i : 3 - i)]));
      word = (word << 8) | byte;
    }
    return true;
  }
  // The string a table entry (length, offset) names; the format ends each one
  // with a NUL that the length leaves out.
  std::optional<std::string_view> ReadString(std::size_t entry, bool bigEndian) const {
    std::uint32_t length = 0;
    std::uint32_t offset = 0;
    if (!ReadWord(entry, bigEndian, length) || !ReadWord(entry + 4, bigEndian, offset)) {
      return std::nullopt;
    }
    // The <= leaves room for the closing NUL: in 10 bytes, offset 4 with length 5 fits, length 6
    // does not.
    if (offset > bytes_.size() || bytes_.size() - offset <= length) return std::nullopt;
    return bytes_.substr(offset, length);
  }

 private:
  std::string_view bytes_;
};

// Returns at least one part, an empty one for an empty text; Find relies on this when it calls
// front() unchecked.
std::vector<std::string> SplitAtNul(std::string_view text) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  for (;;) {
    const std::size_t nul = text.find('\0', start);
    parts.emplace_back(text.substr(start, nul == std::string_view::npos ? nul : nul - start));
    if (nul == std::string_view::npos) return parts;
    start = nul + 1;
  }
}

// The value of one "Name: value" line of the catalog's header.
std::optional<std::string_view> HeaderField(std::string_view header, std::string_view name) {
  std::size_t start = 0;
  while (start < header.size()) {
    std::size_t end = header.find('\n', start);
    if (end == std::string_view::npos) end = header.size();
    const std::string_view line = header.substr(start, end - start);
    // The size test keeps the colon lookup inside the line, and the colon keeps "Content" from
    // matching "Content-Type: ...". The value returned still has the space after the colon.
    if (line.size() > name.size() && line.substr(0, name.size()) == name &&
        line[name.size()] == ':') {
      return line.substr(name.size() + 1);
    }
    start = end + 1;
  }
  return std::nullopt;
}

}  // namespace

std::optional<MoCatalog> MoCatalog::Parse(std::string_view bytes) {
  const Reader reader(bytes);
  std::uint32_t magic = 0;
  if (!reader.ReadWord(0, false, magic)) return std::nullopt;
  bool bigEndian = false;
  if (magic != kMagic) {
    // The same four bytes read the other way round: a match means that all the file's numbers are
    // big-endian.
    if (!reader.ReadWord(0, true, magic) || magic != kMagic) return std::nullopt;
    bigEndian = true;
  }
  std::uint32_t revision = 0;
  std::uint32_t count = 0;
  std::uint32_t originals = 0;
  std::uint32_t translations = 0;
  if (!reader.ReadWord(4, bigEndian, revision) || !reader.ReadWord(8, bigEndian, count) ||
      !reader.ReadWord(12, bigEndian, originals) || !reader.ReadWord(16, bigEndian, translations)) {
    return std::nullopt;
  }
  // Major revisions 0 and 1 share the tables read here.
  if ((revision >> 16) > 1) return std::nullopt;
  // Each entry takes 8 bytes of each table: a count no file could hold is refused
  // before any entry is read.
  if (count > bytes.size() / 16) return std::nullopt;

  MoCatalog catalog;
  for (std::size_t i = 0; i < count; ++i) {
    const auto source = reader.ReadString(originals + i * 8, bigEndian);
    const auto translation = reader.ReadString(translations + i * 8, bigEndian);
    if (!source || !translation) return std::nullopt;
    // The header is not stored in entries_, so looking up an empty text finds nothing.
    if (source->empty()) {
      const auto type = HeaderField(*translation, "Content-Type");
      if (type && type->find("charset=") != std::string_view::npos &&
          type->find("charset=UTF-8") == std::string_view::npos) {
        return std::nullopt;
      }
      // Without this field the default rule with two forms stays; a field that cannot be read
      // refuses the whole catalog.
      if (const auto forms = HeaderField(*translation, "Plural-Forms")) {
        const auto rule = PluralRule::Parse(*forms);
        if (!rule) return std::nullopt;
        catalog.plural_ = *rule;
      }
      continue;
    }
    // A text with plural forms is stored as "singular\0plural"; it is found by
    // its singular.
    const std::string_view singular = source->substr(0, source->find('\0'));
    // When two entries have the same singular, the later one wins.
    catalog.entries_.insert_or_assign(std::string(singular), SplitAtNul(*translation));
  }
  return catalog;
}

std::optional<std::string_view> MoCatalog::Find(std::string_view source) const {
  const auto found = entries_.find(source);
  // An empty translation counts as none, so that Tr falls back to the source text.
  if (found == entries_.end() || found->second.front().empty()) return std::nullopt;
  return found->second.front();
}

std::optional<std::string_view> MoCatalog::FindPlural(std::string_view singular,
                                                      std::uint64_t n) const {
  const auto found = entries_.find(singular);
  if (found == entries_.end()) return std::nullopt;
  const auto form = static_cast<std::size_t>(plural_.FormOf(n));
  // The rule may name a form this entry lacks: with nplurals=3 and only two stored strings, form 2
  // is out of range.
  if (form >= found->second.size() || found->second[form].empty()) return std::nullopt;
  return found->second[form];
}

}  // namespace quenmarch
