// The rewrite of any bytes with any writable order: every line that is not an
// order line comes back byte for byte (line ends aside), and afterwards the
// order lines are exactly the new one. The input's first line gives the account
// numbers (comma-separated; bytes an order cannot carry are dropped), the rest
// is the file.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/scratch_folder.h"
#include "prefs/pref_line.h"
#include "prefs/preference_index.h"
#include "prefs/text_list.h"
#include "save/account_order.h"
#include "save/save_preferences.h"

using namespace quenmarch;

namespace {

bool IsOrderLine(const std::string& line) {
  const auto entry = ParsePrefLine(Trim(line));
  return entry && entry->key == kAccountOrderKey;
}

// The comma-separated items, each without the bytes the join would quote.
std::vector<std::string> WritableNumbers(std::string_view text) {
  std::vector<std::string> items(1);
  for (const char c : text) {
    if (c == ',') {
      items.emplace_back();
    } else if (!JoinQuotesItem(std::string(1, c)) && c != '\0') {
      items.back() += c;
    }
  }
  return items;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const std::size_t firstBreak = std::min(input.find('\n'), input.size());
  const std::vector<std::string> numbers = WritableNumbers(input.substr(0, firstBreak));
  std::string file(input.substr(std::min(firstBreak + 1, input.size())));
  if (FindUnwritableAccount(numbers) != nullptr) fuzz::Fail("numbers left unwritable");
  // The Save refuses a file with a NUL; the text before it is what it would read.
  if (const std::size_t nul = FindNulByte(file); nul != std::string::npos) file.resize(nul);

  const std::string orderLine = AccountOrderLine(BuildAccountOrderText(numbers));
  const std::string rewritten = RewriteAccountOrder(file, orderLine);

  if (!rewritten.empty() && rewritten.substr(rewritten.size() - 2) != "\r\n") {
    fuzz::Fail("rewritten file does not end in CR LF");
  }
  const TextList before = SplitLines(file);
  const TextList after = SplitLines(rewritten);
  std::size_t orderLines = 0;
  for (std::size_t i = 0; i < before.size(); ++i) {
    if (i >= after.size()) fuzz::Fail("rewritten file lost lines");
    if (IsOrderLine(before[i])) {
      ++orderLines;
      if (after[i] != orderLine) fuzz::Fail("order line not replaced: " + after[i]);
    } else if (after[i] != before[i]) {
      fuzz::Fail("line changed: \"" + before[i] + "\" became \"" + after[i] + "\"");
    }
  }
  const std::size_t expected = before.size() + (orderLines == 0 ? 1 : 0);
  if (after.size() != expected) fuzz::Fail("rewritten file has other lines");
  if (orderLines == 0 && after.back() != orderLine) fuzz::Fail("order line not appended");
  for (const std::string& line : after) {
    if (IsOrderLine(line) && line != orderLine) fuzz::Fail("another order line stays: " + line);
  }

  // The Save itself, on a real file: the same bytes land on disk.
  const std::string path = fuzz::WriteScratchFile("prefs.js", file);
  static const SystemClock clock;
  std::string backup;
  try {
    backup = SavePreferences(path, numbers, clock);
  } catch (const SaveRefused&) {
    // A refusal writes nothing.
    if (fuzz::ReadWholeFile(path) != file) fuzz::Fail("refused Save changed the file");
    return 0;
  }
  if (fuzz::ReadWholeFile(path) != rewritten) fuzz::Fail("Save wrote other bytes");
  if (fuzz::ReadWholeFile(backup) != file) fuzz::Fail("backup differs from the file");
  std::filesystem::remove(backup);
  return 0;
}
