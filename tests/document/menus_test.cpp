// The menus as both windows build them from the command table.

#include <gtest/gtest.h>

#include <cctype>
#include <map>
#include <span>
#include <string>
#include <string_view>

#include "document/commands.h"

namespace quenmarch::test {
namespace {

// The letter after the single "&" of a caption, folded; none for "&&" only.
char Mnemonic(std::string_view caption) {
  for (std::size_t at = 0; at + 1 < caption.size(); ++at) {
    if (caption[at] != '&') continue;
    if (caption[at + 1] == '&') {
      ++at;
      continue;
    }
    return static_cast<char>(std::tolower(static_cast<unsigned char>(caption[at + 1])));
  }
  return 0;
}

// Two entries sharing a letter would make the key pick one at random (Qt) or
// the first (Win32): each letter names one entry of its menu.
void ExpectUniqueMnemonics(std::string_view menu, std::span<const MenuEntry> entries) {
  std::map<char, std::string_view> taken;
  for (const MenuEntry& entry : entries) {
    std::string_view caption;
    if (entry.kind == MenuEntry::Kind::kCommand) caption = CommandOf(entry.command).caption;
    if (entry.kind == MenuEntry::Kind::kProfiles) caption = OpenProfileTitle();
    if (caption.empty()) continue;
    const char letter = Mnemonic(caption);
    ASSERT_NE(letter, 0) << menu << ": " << caption;
    const auto [at, added] = taken.emplace(letter, caption);
    EXPECT_TRUE(added) << menu << ": " << caption << " and " << at->second;
  }
}

TEST(Menus, EachLetterNamesOneEntryOfItsMenu) {
  std::map<char, std::string_view> titles;
  for (const MenuSpec& menu : MenuBar()) {
    ExpectUniqueMnemonics(menu.name, menu.entries);
    EXPECT_TRUE(titles.emplace(Mnemonic(menu.title), menu.title).second) << menu.title;
  }
  ExpectUniqueMnemonics("row menu", RowMenu());
}

}  // namespace
}  // namespace quenmarch::test
