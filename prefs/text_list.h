#pragma once

// The byte-string list rules the preferences model and the save rely on. Texts
// are bytes: nothing here decodes a character set.

#include <string>
#include <string_view>
#include <vector>

namespace quenmarch {

using TextList = std::vector<std::string>;

// Removes every byte from 0 to 32 at both ends.
std::string Trim(std::string_view text);

// Cuts bytes into lines: a line ends at LF, CR or NUL, after which one CR and then
// one LF are stepped over. So CR LF, LF and CR each end one line, LF CR leaves an
// empty line between, and a NUL ends the whole text. A last line without a break
// counts; a final break adds no empty line. A byte-order mark stays in line one.
TextList SplitLines(std::string_view bytes);

// Calls `visit` with each line of SplitLines in turn, without keeping them.
template <typename Visit>
void ForEachLine(std::string_view bytes, Visit&& visit) {
  std::size_t pos = 0;
  const std::size_t size = bytes.size();
  while (pos < size && bytes[pos] != '\0') {
    const std::size_t start = pos;
    while (pos < size && bytes[pos] != '\0' && bytes[pos] != '\n' && bytes[pos] != '\r') ++pos;
    visit(bytes.substr(start, pos - start));
    if (pos < size && bytes[pos] == '\r') ++pos;
    if (pos < size && bytes[pos] == '\n') ++pos;
  }
}

// Every line followed by CR LF, the last one too.
std::string JoinLinesCrLf(const TextList& lines);

// Reads a whole file as bytes; throws FileError "Cannot open file ..." on failure.
std::string ReadFileBytes(const std::string& path);

// ReadFileBytes, then SplitLines.
TextList LoadLines(const std::string& path);

// Splits a comma-delimited text whose items may be double-quoted (a doubled quote
// inside stands for one). Unquoted items also end at any byte from 0 to 32. A
// quoted item without its closing quote runs to the end and loses its last byte.
// The text ends at its first NUL byte.
TextList SplitDelimited(std::string_view text);

// True when the join would enclose the item in double quotes.
bool JoinQuotesItem(std::string_view item);

// Joins items with commas; an item holding a byte from 1 to 32, a double quote or
// a comma is enclosed in double quotes with its quotes doubled. One empty item
// alone gives "", no items the empty text.
std::string JoinDelimited(const TextList& items);

// ASCII letters only: bytes from 128 up are compared as they stand.
std::string FoldAsciiCase(std::string_view text);
bool EqualsIgnoringAsciiCase(std::string_view a, std::string_view b);

// The lowest index whose item equals the text ignoring ASCII case, else -1.
int IndexOfIgnoringCase(const TextList& list, std::string_view text);

}  // namespace quenmarch
