#pragma once

// The INI dialect of Thunderbird's profiles.ini, installs.ini and a profile's
// compatibility.ini, read as Thunderbird reads it.

#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace quenmarch {

struct IniSection {
  std::string name;
  std::vector<std::pair<std::string, std::string>> entries;  // in file order
};

class IniFile {
 public:
  // Never fails: lines that are neither "[section]" nor "key=value" are skipped.
  // A UTF-8 byte-order mark is stepped over; lines end at LF or CR; blanks before
  // a line and lines starting with ";" or "#" are skipped. Keys and values are
  // kept as they stand; a later key of the same name wins, and a section named
  // twice is one section.
  static IniFile Parse(std::string_view bytes);

  // Reads the file; a missing or unreadable file gives an empty IniFile.
  static IniFile Read(const std::string& path);

  // The value, or nullptr when the section or key is missing. Names are compared
  // byte for byte, case included.
  // Each look-up takes the same time however many sections the file has.
  const std::string* Find(std::string_view section, std::string_view key) const;
  // The section, or nullptr when there is none of that name.
  const IniSection* FindSection(std::string_view name) const;

  const std::vector<IniSection>& sections() const { return sections_; }

 private:
  IniSection& SectionNamed(std::string_view name);

  std::vector<IniSection> sections_;
  std::unordered_map<std::string, std::size_t> sectionIndex_;  // by name
};

}  // namespace quenmarch
