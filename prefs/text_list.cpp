#include "prefs/text_list.h"

#include <algorithm>
#include <cstring>

#include "prefs/file_reader.h"
#include "prefs/parallel_parts.h"

namespace quenmarch {
namespace {

bool IsBlank(char c) {
  const auto b = static_cast<unsigned char>(c);
  return b >= 1 && b <= ' ';
}

bool EndsUnquotedItem(char c) { return static_cast<unsigned char>(c) <= ' ' || c == ','; }

// Goes on with a quoted item whose text so far is in `item`, from `from` (after
// an opening or a doubled quote); returns the position after it.
std::size_t ContinueQuotedItem(std::string_view text, std::size_t from, std::string& item) {
  for (;;) {
    const std::size_t quote = text.find('"', from);
    if (quote == std::string_view::npos) {
      // No closing quote: the item runs to the end and loses its last byte.
      item.append(text.substr(from));
      if (!item.empty()) item.pop_back();
      return text.size();
    }
    item.append(text.substr(from, quote - from));
    if (quote + 1 < text.size() && text[quote + 1] == '"') {
      item += '"';
      from = quote + 2;
      continue;
    }
    return quote + 1;
  }
}

}  // namespace

std::string_view TrimView(std::string_view text) {
  std::size_t begin = 0;
  std::size_t end = text.size();
  while (begin < end && static_cast<unsigned char>(text[begin]) <= ' ') ++begin;
  while (end > begin && static_cast<unsigned char>(text[end - 1]) <= ' ') --end;
  return text.substr(begin, end - begin);
}

std::string Trim(std::string_view text) { return std::string(TrimView(text)); }

TextList SplitLines(std::string_view bytes) {
  TextList lines;
  ForEachLine(bytes, [&lines](std::string_view line) { lines.emplace_back(line); });
  return lines;
}

std::vector<std::string_view> CutBetweenLines(std::string_view bytes, std::size_t parts) {
  std::vector<std::string_view> pieces;
  std::size_t start = 0;
  for (std::size_t part = 1; part < parts; ++part) {
    std::size_t cut = std::max(bytes.size() / parts * part, start);
    while (cut < bytes.size() && bytes[cut] != '\n' && bytes[cut] != '\r') ++cut;
    if (cut == bytes.size()) break;
    // Every LF and CR ends a line, and a CR takes the LF after it along.
    cut += bytes[cut] == '\r' && cut + 1 < bytes.size() && bytes[cut + 1] == '\n' ? 2u : 1u;
    pieces.push_back(bytes.substr(start, cut - start));
    start = cut;
  }
  pieces.push_back(bytes.substr(start));
  return pieces;
}

std::size_t BlockEndAfterBreak(std::string_view bytes, std::size_t from, std::size_t limit) {
  // A CR is a place only when no LF follows it: the pair ends one line.
  const auto endsAfter = [&bytes](std::size_t at) {
    return bytes[at] == '\n' ||
           (bytes[at] == '\r' && (at + 1 == bytes.size() || bytes[at + 1] != '\n'));
  };
  if (limit >= bytes.size()) return bytes.size();
  for (std::size_t at = limit; at > from; --at) {
    if (endsAfter(at - 1)) return at;
  }
  // A line longer than the block: it ends the block.
  for (std::size_t at = limit; at < bytes.size(); ++at) {
    if (endsAfter(at)) return at + 1;
  }
  return bytes.size();
}

namespace {

// Reads to the end into a buffer that starts at the size hint plus one byte, so
// a file of the expected size ends at the first read.
template <typename Buffer>
void ReadToEnd(FileReader& file, Buffer& buffer) {
  std::size_t filled = 0;
  std::size_t capacity = file.SizeHint() + 1;
  for (;;) {
    buffer.Reserve(capacity, filled);
    const std::size_t count = file.ReadAt(filled, buffer.Data() + filled, capacity - filled);
    filled += count;
    if (filled < capacity) break;
    constexpr std::size_t kFirstGrowth = std::size_t{64} * 1024;
    capacity = capacity < kFirstGrowth ? kFirstGrowth : capacity * 2;
  }
  buffer.Finish(filled);
}

struct StringBuffer {
  std::string& bytes;
  void Reserve(std::size_t capacity, std::size_t) { bytes.resize(capacity); }
  char* Data() { return bytes.data(); }
  void Finish(std::size_t size) { bytes.resize(size); }
};

}  // namespace

std::string ReadFileBytes(const std::string& path) {
  FileReader file(path);
  std::string bytes;
  StringBuffer buffer{bytes};
  ReadToEnd(file, buffer);
  return bytes;
}

FileBytes::FileBytes(std::string_view bytes)
    : data_(AllocateLargeArray<char>(bytes.size())), size_(bytes.size()) {
  if (!bytes.empty()) std::memcpy(data_.get(), bytes.data(), bytes.size());
}

FileBytes ReadWholeFile(const std::string& path) {
  constexpr std::size_t kBytesPerReadPart = std::size_t{4} * 1024 * 1024;
  return ReadWholeFileInParts(path, kBytesPerReadPart, 0);
}

FileBytes ReadWholeFileInParts(const std::string& path, std::size_t bytesPerPart,
                               std::size_t mostParts) {
  FileReader file(path);
  const std::size_t hint = file.SizeHint();
  const std::size_t parts =
      mostParts == 0 ? PartsFor(hint, bytesPerPart) : PartsFor(hint, bytesPerPart, mostParts);
  if (parts > 1) {
    // One byte more, to learn that the file ends where its size said.
    auto data = AllocateLargeArray<char>(hint + 1);
    // Whether each part read its whole range (a char each, not vector<bool>'s
    // shared bits: the parts set them at once).
    std::vector<char> full(parts, 0);
    // Threads: each part reads its own range of the file into its own bytes.
    RunParts(parts, [&](std::size_t part) {
      const std::size_t from = hint * part / parts;
      const std::size_t size = hint * (part + 1) / parts - from;
      full[part] = file.ReadAt(from, data.get() + from, size) == size ? 1 : 0;
    });
    const bool whole = std::all_of(full.begin(), full.end(), [](char read) { return read != 0; });
    if (whole && file.ReadAt(hint, data.get() + hint, 1) == 0) {
      FileBytes bytes;
      bytes.data_ = std::move(data);
      bytes.size_ = hint;
      return bytes;
    }
    // The file grew or shrank while it was read: it is read again from the
    // start, in one part.
  }
  // Left uninitialised: the read fills what is used, and a large file is not
  // written twice.
  struct Buffer {
    LargeArray<char> data;
    std::size_t capacity = 0;
    std::size_t size = 0;
    void Reserve(std::size_t wanted, std::size_t filled) {
      if (wanted <= capacity) return;
      auto grown = AllocateLargeArray<char>(wanted);
      if (filled > 0) std::memcpy(grown.get(), data.get(), filled);
      data = std::move(grown);
      capacity = wanted;
    }
    char* Data() { return data.get(); }
    void Finish(std::size_t filled) { size = filled; }
  };
  Buffer buffer;
  ReadToEnd(file, buffer);
  FileBytes bytes;
  bytes.data_ = std::move(buffer.data);
  bytes.size_ = buffer.size;
  return bytes;
}

TextList LoadLines(const std::string& path) { return SplitLines(ReadFileBytes(path)); }

DelimitedCursor::DelimitedCursor(std::string_view text)
    : DelimitedCursor(text.substr(0, text.find('\0')), HoldsNoNul{}) {}

DelimitedCursor::DelimitedCursor(std::string_view text, HoldsNoNul) : text_(text) {
  while (pos_ < text_.size() && IsBlank(text_[pos_])) ++pos_;
}

bool DelimitedCursor::Next(std::string_view& item, std::string& collapsed) {
  if (trailingEmpty_) {
    trailingEmpty_ = false;
    item = {};
    return true;
  }
  const std::string_view text = text_;
  const std::size_t size = text.size();
  std::size_t pos = pos_;
  if (pos >= size) return false;
  if (text[pos] == '"') {
    const std::size_t from = pos + 1;
    const std::size_t quote = text.find('"', from);
    if (quote == std::string_view::npos) {
      // No closing quote: the item runs to the end and loses its last byte.
      item = from + 1 < size ? text.substr(from, size - from - 1) : std::string_view();
      pos = size;
    } else if (quote + 1 < size && text[quote + 1] == '"') {
      collapsed.assign(text.substr(from, quote - from));
      collapsed += '"';
      pos = ContinueQuotedItem(text, quote + 2, collapsed);
      item = collapsed;
    } else {
      item = text.substr(from, quote - from);
      pos = quote + 1;
    }
  } else {
    const std::size_t start = pos;
    while (pos < size && !EndsUnquotedItem(text[pos])) ++pos;
    item = text.substr(start, pos - start);
  }
  while (pos < size && IsBlank(text[pos])) ++pos;
  if (pos < size && text[pos] == ',') {
    if (pos + 1 == size) trailingEmpty_ = true;
    do {
      ++pos;
    } while (pos < size && IsBlank(text[pos]));
  }
  pos_ = pos;
  return true;
}

TextList SplitDelimited(std::string_view text) {
  TextList items;
  DelimitedCursor cursor(text);
  std::string collapsed;
  for (std::string_view item; cursor.Next(item, collapsed);) items.emplace_back(item);
  return items;
}

bool JoinQuotesItem(std::string_view item) {
  for (const char c : item) {
    if (IsBlank(c) || c == '"' || c == ',') return true;
  }
  return false;
}

std::string JoinDelimited(const TextList& items) {
  if (items.size() == 1 && items.front().empty()) return "\"\"";
  std::string out;
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (i > 0) out += ',';
    const std::string& item = items[i];
    if (!JoinQuotesItem(item)) {
      out += item;
      continue;
    }
    out += '"';
    for (const char c : item) {
      if (c == '"') out += '"';
      out += c;
    }
    out += '"';
  }
  return out;
}

}  // namespace quenmarch
