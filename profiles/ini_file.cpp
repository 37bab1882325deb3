/*
 * Parses INI bytes into sections that keep their entries in file order, and answers look-ups by
 * section and key. Parse makes one pass over the lines, with `current` as the section that
 * receives the keys. SectionNamed keeps sections_ and sectionIndex_ in step: the index maps a name
 * to a position in the vector, so it stays right when the vector grows.
 */
#include "profiles/ini_file.h"

#include <algorithm>

#include "prefs/file_error.h"
#include "prefs/text_list.h"

namespace quenmarch {
namespace {

constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

}  // namespace

// The reference holds only until the next section is added, since push_back may move them all.
IniSection& IniFile::SectionNamed(std::string_view name) {
  const auto [found, added] = sectionIndex_.try_emplace(std::string(name), sections_.size());
  if (added) sections_.push_back(IniSection{std::string(name), {}});
  return sections_[found->second];
}

IniFile IniFile::Parse(std::string_view bytes) {
  if (bytes.substr(0, kUtf8Bom.size()) == kUtf8Bom) bytes.remove_prefix(kUtf8Bom.size());
  IniFile ini;
  IniSection* current = nullptr;
  // Where each key of each section stands in its entries, so that a repeated
  // key is found at once.
  std::vector<std::unordered_map<std::string, std::size_t>> keyIndexes;
  // Set together with `current`; after a broken header it keeps its old value, and the null
  // `current` keeps it from being used.
  std::unordered_map<std::string, std::size_t>* currentKeys = nullptr;
  std::size_t pos = 0;
  while (pos < bytes.size()) {
    const std::size_t end = std::min(bytes.find_first_of("\r\n", pos), bytes.size());
    std::string_view line = bytes.substr(pos, end - pos);
    // Steps over one break byte. In "a=1\r\nb=2" the line ends at 3, the LF at 4 then gives an
    // empty line, which is skipped, and "b=2" starts at 5.
    pos = end + 1;
    while (!line.empty() && IsBlank(line.front())) line.remove_prefix(1);
    if (line.empty() || line.front() == ';' || line.front() == '#') continue;
    if (line.front() == '[') {
      const std::size_t close = line.find(']');
      // A broken header ends the section: its keys would be misfiled otherwise.
      current =
          close == std::string_view::npos ? nullptr : &ini.SectionNamed(line.substr(1, close - 1));
      if (current != nullptr) {
        keyIndexes.resize(ini.sections_.size());
        // Taken anew after the resize, which may move the maps. A reopened section gets its
        // earlier map back, so its old keys are still found.
        currentKeys = &keyIndexes[static_cast<std::size_t>(current - ini.sections_.data())];
      }
      continue;
    }
    // The first "=" divides the line: "a=b=c" is key "a" with value "b=c".
    const std::size_t equals = line.find('=');
    if (current == nullptr || equals == std::string_view::npos || equals == 0) continue;
    std::string key(line.substr(0, equals));
    std::string value(line.substr(equals + 1));
    auto& entries = current->entries;
    const auto [at, added] = currentKeys->try_emplace(key, entries.size());
    if (added) {
      entries.emplace_back(std::move(key), std::move(value));
    } else {
      // A repeated key takes the new value but keeps its first place in the order.
      entries[at->second].second = std::move(value);
    }
  }
  return ini;
}

IniFile IniFile::Read(const std::string& path) {
  try {
    return Parse(ReadFileBytes(path));
  } catch (const FileError&) {
    return {};
  }
}

const IniSection* IniFile::FindSection(std::string_view name) const {
  const auto found = sectionIndex_.find(std::string(name));
  return found == sectionIndex_.end() ? nullptr : &sections_[found->second];
}

const std::string* IniFile::Find(std::string_view section, std::string_view key) const {
  const IniSection* found = FindSection(section);
  if (found == nullptr) return nullptr;
  for (const auto& entry : found->entries) {
    if (entry.first == key) return &entry.second;
  }
  return nullptr;
}

}  // namespace quenmarch
