/*
 * Builds small .mo catalogs in memory and checks that MoCatalog reads their texts and plural
 * forms, and that it refuses damaged ones. MoBytes gives a well-formed file; the refusal cases
 * either change or cut single bytes of it, or build a catalog whose header entry is unacceptable.
 */
#include "translation/mo_catalog.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace quenmarch {
namespace {

// A .mo file laid out as the format describes: header, the two tables of
// (length, offset), then the strings, each ended by a NUL.
std::string MoBytes(const std::vector<std::pair<std::string, std::string>>& entries,
                    bool bigEndian = false) {
  std::string bytes;
  // Shifts make the result independent of the host's byte order: 1 becomes 01 00 00 00, or 00 00
  // 00 01 when bigEndian.
  const auto word = [&bytes, bigEndian](std::uint32_t value) {
    for (int i = 0; i < 4; ++i) {
      const int shift = bigEndian ? 24 - 8 * i : 8 * i;
      bytes += static_cast<char>((value >> shift) & 0xff);
    }
  };
  const auto count = static_cast<std::uint32_t>(entries.size());
  // The header is seven words, 28 bytes, and each table takes 8 bytes an entry. For the four
  // entries of kPolish the translations' table starts at 60 and the strings at 92.
  const std::uint32_t originals = 28;
  const std::uint32_t translations = originals + 8 * count;
  std::uint32_t offset = translations + 8 * count;
  word(0x950412de);
  word(0);
  word(count);
  word(originals);
  word(translations);
  word(0);
  word(0);
  std::string strings;
  // The offset runs on through both tables, so all source texts lie before the translations. The
  // stored length leaves out the closing NUL, which the offset must count.
  for (int table = 0; table < 2; ++table) {
    for (const auto& entry : entries) {
      const std::string& text = table == 0 ? entry.first : entry.second;
      word(static_cast<std::uint32_t>(text.size()));
      word(offset);
      strings += text + '\0';
      offset += static_cast<std::uint32_t>(text.size() + 1);
    }
  }
  return bytes + strings;
}

// The entry with the empty source text is the catalog's header. Plural forms are separated by
// NULs, so those strings need explicit lengths (8 + 1 + 10 = 19); without them they would end at
// the first NUL.
const std::vector<std::pair<std::string, std::string>> kPolish = {
    {"",
     "Content-Type: text/plain; charset=UTF-8\nPlural-Forms: nplurals=3; plural=(n==1 ? 0 : "
     "n%10>=2 && n%10<=4 && (n%100<10 || n%100>=20) ? 1 : 2);\n"},
    {"&Save", "&Zapisz"},
    {std::string("%1 entry\0%1 entries", 19),
     std::string("%1 pozycja\0%1 pozycje\0%1 pozycji", 32)},
    {"Untranslated", ""},
};

TEST(MoCatalogTest, ReadsTextsAndPluralFormsInBothByteOrders) {
  for (const bool bigEndian : {false, true}) {
    const auto catalog = MoCatalog::Parse(MoBytes(kPolish, bigEndian));
    ASSERT_TRUE(catalog) << bigEndian;
    EXPECT_EQ(catalog->Find("&Save"), "&Zapisz");
    EXPECT_EQ(catalog->Find("Unknown"), std::nullopt);
    // An empty translation is none: the source text shows.
    EXPECT_EQ(catalog->Find("Untranslated"), std::nullopt);
    // The singular alone is the key. By the header's rule 1 gives form 0, 3 gives form 1, 5 gives
    // form 2, and 22 gives form 1 again, as 22%10 is 2 and 22%100 is at least 20.
    EXPECT_EQ(catalog->FindPlural("%1 entry", 1), "%1 pozycja");
    EXPECT_EQ(catalog->FindPlural("%1 entry", 3), "%1 pozycje");
    EXPECT_EQ(catalog->FindPlural("%1 entry", 5), "%1 pozycji");
    EXPECT_EQ(catalog->FindPlural("%1 entry", 22), "%1 pozycje");
    EXPECT_EQ(catalog->Plural().Count(), 3);
  }
}

TEST(MoCatalogTest, RefusesBytesThatAreNoCatalog) {
  const std::string good = MoBytes(kPolish);
  std::vector<std::pair<std::string, std::string>> cases;
  cases.emplace_back("empty", "");
  cases.emplace_back("header cut", good.substr(0, 20));
  // Takes off the NUL of the last, empty translation, the NUL before it and one letter.
  cases.emplace_back("strings cut", good.substr(0, good.size() - 3));
  std::string magic = good;
  magic[0] = 'x';
  cases.emplace_back("bad magic", magic);
  std::string revision = good;
  revision[6] = 2;  // major revision 2
  cases.emplace_back("unknown revision", revision);
  std::string count = good;
  count[11] = '\x7f';  // a count no file this size could hold
  cases.emplace_back("huge count", count);
  std::string offset = good;
  // The table starts at 28, its second entry 8 bytes on, and byte 7 of an entry is the top byte of
  // its little-endian offset.
  offset[28 + 8 + 7] = '\x7f';  // the second source text's offset far past the end
  cases.emplace_back("offset past the end", offset);
  cases.emplace_back("other charset",
                     MoBytes({{"", "Content-Type: text/plain; charset=ISO-8859-2\n"}}));
  cases.emplace_back("bad plural rule", MoBytes({{"", "Plural-Forms: nplurals=2; plural=(n;\n"}}));
  for (const auto& [name, bytes] : cases) EXPECT_FALSE(MoCatalog::Parse(bytes)) << name;
}

}  // namespace
}  // namespace quenmarch
