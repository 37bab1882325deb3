#include "profiles/ini_file.h"

#include <algorithm>

#include "prefs/file_error.h"
#include "prefs/text_list.h"

namespace quenmarch {
namespace {

constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

}  // namespace

IniSection& IniFile::SectionNamed(std::string_view name) {
  const auto found = std::find_if(sections_.begin(), sections_.end(),
                                  [&](const IniSection& section) { return section.name == name; });
  if (found != sections_.end()) return *found;
  sections_.push_back(IniSection{std::string(name), {}});
  return sections_.back();
}

IniFile IniFile::Parse(std::string_view bytes) {
  if (bytes.substr(0, kUtf8Bom.size()) == kUtf8Bom) bytes.remove_prefix(kUtf8Bom.size());
  IniFile ini;
  IniSection* current = nullptr;
  std::size_t pos = 0;
  while (pos < bytes.size()) {
    const std::size_t end = std::min(bytes.find_first_of("\r\n", pos), bytes.size());
    std::string_view line = bytes.substr(pos, end - pos);
    pos = end + 1;
    while (!line.empty() && IsBlank(line.front())) line.remove_prefix(1);
    if (line.empty() || line.front() == ';' || line.front() == '#') continue;
    if (line.front() == '[') {
      const std::size_t close = line.find(']');
      // A broken header ends the section: its keys would be misfiled otherwise.
      current =
          close == std::string_view::npos ? nullptr : &ini.SectionNamed(line.substr(1, close - 1));
      continue;
    }
    const std::size_t equals = line.find('=');
    if (current == nullptr || equals == std::string_view::npos || equals == 0) continue;
    const std::string key(line.substr(0, equals));
    const std::string value(line.substr(equals + 1));
    auto& entries = current->entries;
    const auto same = std::find_if(entries.begin(), entries.end(),
                                   [&](const auto& entry) { return entry.first == key; });
    if (same != entries.end()) {
      same->second = value;
    } else {
      entries.emplace_back(key, value);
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

const std::string* IniFile::Find(std::string_view section, std::string_view key) const {
  for (const auto& candidate : sections_) {
    if (candidate.name != section) continue;
    for (const auto& entry : candidate.entries) {
      if (entry.first == key) return &entry.second;
    }
  }
  return nullptr;
}

}  // namespace quenmarch
