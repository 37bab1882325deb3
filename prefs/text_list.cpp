#include "prefs/text_list.h"

#include <cerrno>
#include <cstdio>
#include <memory>

#include "prefs/file_error.h"

namespace quenmarch {
namespace {

bool IsBlank(char c) {
  const auto b = static_cast<unsigned char>(c);
  return b >= 1 && b <= ' ';
}

bool EndsUnquotedItem(char c) { return static_cast<unsigned char>(c) <= ' ' || c == ','; }

char FoldAsciiChar(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// Reads the quoted item that starts at text[pos] (a quote); returns the position
// after it.
std::size_t ReadQuotedItem(std::string_view text, std::size_t pos, std::string& item) {
  std::size_t from = pos + 1;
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

std::string Trim(std::string_view text) {
  std::size_t begin = 0;
  std::size_t end = text.size();
  while (begin < end && static_cast<unsigned char>(text[begin]) <= ' ') ++begin;
  while (end > begin && static_cast<unsigned char>(text[end - 1]) <= ' ') --end;
  return std::string(text.substr(begin, end - begin));
}

TextList SplitLines(std::string_view bytes) {
  TextList lines;
  ForEachLine(bytes, [&lines](std::string_view line) { lines.emplace_back(line); });
  return lines;
}

std::string JoinLinesCrLf(const TextList& lines) {
  std::size_t total = 0;
  for (const auto& line : lines) total += line.size() + 2;
  std::string out;
  out.reserve(total);
  for (const auto& line : lines) {
    out += line;
    out += "\r\n";
  }
  return out;
}

std::string ReadFileBytes(const std::string& path) {
  errno = 0;
  const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"),
                                                             &std::fclose);
  if (!file) {
    throw FileError(CannotOpenFileText(path, SystemReason(errno != 0 ? errno : ENOENT)));
  }
  std::string bytes;
  char buffer[64 * 1024];
  for (;;) {
    const std::size_t count = std::fread(buffer, 1, sizeof buffer, file.get());
    bytes.append(buffer, count);
    if (count < sizeof buffer) break;
  }
  if (std::ferror(file.get()) != 0) {
    throw FileError(CannotOpenFileText(path, SystemReason(errno != 0 ? errno : EIO)));
  }
  return bytes;
}

TextList LoadLines(const std::string& path) { return SplitLines(ReadFileBytes(path)); }

TextList SplitDelimited(std::string_view text) {
  text = text.substr(0, text.find('\0'));
  TextList items;
  const std::size_t size = text.size();
  std::size_t pos = 0;
  while (pos < size && IsBlank(text[pos])) ++pos;
  while (pos < size) {
    std::string item;
    if (text[pos] == '"') {
      pos = ReadQuotedItem(text, pos, item);
    } else {
      const std::size_t start = pos;
      while (pos < size && !EndsUnquotedItem(text[pos])) ++pos;
      item.assign(text.substr(start, pos - start));
    }
    items.push_back(std::move(item));
    while (pos < size && IsBlank(text[pos])) ++pos;
    if (pos < size && text[pos] == ',') {
      if (pos + 1 == size) items.emplace_back();
      do {
        ++pos;
      } while (pos < size && IsBlank(text[pos]));
    }
  }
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

std::string FoldAsciiCase(std::string_view text) {
  std::string folded(text);
  for (char& c : folded) c = FoldAsciiChar(c);
  return folded;
}

bool EqualsIgnoringAsciiCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (FoldAsciiChar(a[i]) != FoldAsciiChar(b[i])) return false;
  }
  return true;
}

int IndexOfIgnoringCase(const TextList& list, std::string_view text) {
  for (std::size_t i = 0; i < list.size(); ++i) {
    if (EqualsIgnoringAsciiCase(list[i], text)) return static_cast<int>(i);
  }
  return -1;
}

}  // namespace quenmarch
