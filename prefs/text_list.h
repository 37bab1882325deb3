#pragma once

// The byte-string list rules the preferences model and the save rely on. Texts
// are bytes: nothing here decodes a character set.

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "prefs/large_buffer.h"

namespace quenmarch {

using TextList = std::vector<std::string>;

// Removes every byte from 0 to 32 at both ends.
std::string Trim(std::string_view text);
// The same without a copy: the part of the text that Trim keeps.
std::string_view TrimView(std::string_view text);

// Whether `text` holds `part` at `at`. Inline, so that a literal part is
// compared without a library call: nearly every line of a file passes here.
inline bool HoldsAt(std::string_view text, std::size_t at, std::string_view part) {
  return at <= text.size() && text.size() - at >= part.size() &&
         std::memcmp(text.data() + at, part.data(), part.size()) == 0;
}

// Cuts bytes into lines: a line ends at LF, CR or NUL, after which one CR and then
// one LF are stepped over. So CR LF, LF and CR each end one line, LF CR leaves an
// empty line between, and a NUL ends the whole text. A last line without a break
// counts; a final break adds no empty line. A byte-order mark stays in line one.
TextList SplitLines(std::string_view bytes);

// ForEachLine for bytes known to hold no NUL byte: every byte is cut into lines.
template <typename Visit>
void ForEachLineOfNulFreeBytes(std::string_view bytes, Visit&& visit) {
  const char* const data = bytes.data();
  const std::size_t size = bytes.size();
  const auto next = [data, size](char c, std::size_t from) {
    const void* found = std::memchr(data + from, c, size - from);
    return found ? static_cast<std::size_t>(static_cast<const char*>(found) - data) : size;
  };
  if (size == 0) return;
  std::size_t pos = 0;
  std::size_t nextLf = next('\n', 0);
  std::size_t nextCr = next('\r', 0);
  while (pos < size) {
    if (nextLf < pos) nextLf = next('\n', pos);
    if (nextCr < pos) nextCr = next('\r', pos);
    const std::size_t end = std::min(nextLf, nextCr);
    visit(std::string_view(data + pos, end - pos));
    pos = end;
    if (pos < size && data[pos] == '\r') ++pos;
    if (pos < size && data[pos] == '\n') ++pos;
  }
}

// Where a block of bytes from `from` may end so that it ends just after a line
// break, the break's CR LF kept together: the last such place before `limit`,
// else the first after it, else the end.
std::size_t BlockEndAfterBreak(std::string_view bytes, std::size_t from, std::size_t limit);

// ForEachLine over blocks of about `blockBytes`, each ending just after a line
// break: a large text is read from memory once, each block searched for NUL and
// line breaks while it is in the cache. Returns whether a NUL ended the text.
template <typename Visit>
bool ForEachLineInBlocks(std::string_view bytes, std::size_t blockBytes, Visit&& visit) {
  for (std::size_t pos = 0; pos < bytes.size();) {
    const std::size_t end =
        BlockEndAfterBreak(bytes, pos, pos + std::min(blockBytes, bytes.size() - pos));
    const std::string_view block = bytes.substr(pos, end - pos);
    if (const void* nul = std::memchr(block.data(), '\0', block.size())) {
      ForEachLineOfNulFreeBytes(
          block.substr(0, static_cast<std::size_t>(static_cast<const char*>(nul) - block.data())),
          visit);
      return true;
    }
    ForEachLineOfNulFreeBytes(block, visit);
    pos = end;
  }
  return false;
}

// Calls `visit` with each line of SplitLines in turn, as a view into the bytes,
// without keeping them. Returns whether a NUL ended the text.
template <typename Visit>
bool ForEachLine(std::string_view bytes, Visit&& visit) {
  constexpr std::size_t kBlockBytes = std::size_t{64} * 1024;
  return ForEachLineInBlocks(bytes, kBlockBytes, visit);
}

// Where bytes may be cut into `parts` pieces that ForEachLine cuts into the same
// lines as the whole: each piece but the last ends just after a line break,
// near an even share of the bytes. Fewer pieces where the breaks are too few.
std::vector<std::string_view> CutBetweenLines(std::string_view bytes, std::size_t parts);

// Reads a whole file as bytes; throws FileError "Cannot open file ..." on failure.
// Only a regular file is read: a pipe, a device or a folder is refused ("It is
// not a regular file") without a byte read, so a FIFO cannot hang the program and
// /dev/zero cannot fill its memory. The open does not block. One implementation
// per platform.
std::string ReadFileBytes(const std::string& path);

// A whole file's bytes in one buffer of their size. Moving it keeps the bytes
// where they are, so views into them stay valid.
class FileBytes {
 public:
  FileBytes() = default;
  explicit FileBytes(std::string_view bytes);
  std::string_view View() const { return {data_.get(), size_}; }

 private:
  friend FileBytes ReadWholeFileInParts(const std::string& path, std::size_t bytesPerPart,
                                        std::size_t mostParts);
  LargeArray<char> data_;
  std::size_t size_ = 0;
};

// ReadFileBytes into one buffer, read in one go where the size is known.
FileBytes ReadWholeFile(const std::string& path);
// The same read in parts side by side, each of at least `bytesPerPart` bytes,
// at most `mostParts` (0: one per processor the process may use, up to 8); a
// large file is read several times faster so. A file whose size changes while
// it is read is read again in one part.
FileBytes ReadWholeFileInParts(const std::string& path, std::size_t bytesPerPart,
                               std::size_t mostParts);

// ReadFileBytes, then SplitLines.
TextList LoadLines(const std::string& path);

// Splits a comma-delimited text whose items may be double-quoted (a doubled quote
// inside stands for one). Unquoted items also end at any byte from 0 to 32. A
// quoted item without its closing quote runs to the end and loses its last byte.
// The text ends at its first NUL byte.
TextList SplitDelimited(std::string_view text);

// SplitDelimited one item at a time, without copies: an item is a view into the
// text, except one whose doubled quotes collapse, which is written into the
// caller's storage and points there.
class DelimitedCursor {
 public:
  explicit DelimitedCursor(std::string_view text);
  // For a text known to hold no NUL byte, such as a line of ForEachLine.
  struct HoldsNoNul {};
  DelimitedCursor(std::string_view text, HoldsNoNul);
  // False when no item is left.
  bool Next(std::string_view& item, std::string& collapsed);
  bool AtEnd() const { return !trailingEmpty_ && pos_ >= text_.size(); }

 private:
  std::string_view text_;
  std::size_t pos_ = 0;
  bool trailingEmpty_ = false;  // a comma as the very last byte adds one empty item
};

// True when the join would enclose the item in double quotes.
bool JoinQuotesItem(std::string_view item);

// Joins items with commas; an item holding a byte from 1 to 32, a double quote or
// a comma is enclosed in double quotes with its quotes doubled. One empty item
// alone gives "", no items the empty text.
std::string JoinDelimited(const TextList& items);

// ASCII letters to lower case, every other byte as it stands: pref keys and
// the sort by server name fold only these, as Thunderbird and the registry do.
constexpr char FoldAsciiLetter(char c) {
  return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}
// Inline: the group look-ups call it for every filed line.
inline bool EqualsIgnoringAsciiCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (a[i] == b[i]) continue;
    const char lower = static_cast<char>(a[i] | 0x20);
    if (lower < 'a' || lower > 'z' || lower != static_cast<char>(b[i] | 0x20)) return false;
  }
  return true;
}

}  // namespace quenmarch
