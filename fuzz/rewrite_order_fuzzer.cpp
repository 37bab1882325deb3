// A Save of any file in any order of its accounts, on a file system with hard
// links or without: every line that is not an order line comes back byte for
// byte (line ends aside), the order lines are exactly the new one, the backup
// holds the file as it was, and rows that are not the file's accounts are
// refused with the file untouched. The input's first line steers (see
// save_input.h), the rest is the file.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz/save_input.h"
#include "fuzz/scratch_folder.h"
#include "prefs/pref_line.h"
#include "prefs/preference_index.h"
#include "prefs/text_list.h"
#include "save/account_order.h"

using namespace quenmarch;

namespace {

bool IsOrderLine(const std::string& line) {
  const auto entry = ParsePrefLine(Trim(line));
  return entry && entry->key == kAccountOrderKey;
}

// The rewrite's own properties, line by line against the file.
void CheckRewrite(const std::string& file, const std::string& orderLine,
                  const std::string& rewritten) {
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
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const fuzz::SaveInput input =
      fuzz::ReadSaveInput(std::string_view(reinterpret_cast<const char*>(data), size));
  const bool writable = FindUnwritableAccount(input.rows) == nullptr;
  const std::string orderLine = AccountOrderLine(BuildAccountOrderText(input.rows));
  const std::string rewritten = RewriteAccountOrder(input.file, orderLine);
  if (writable) CheckRewrite(input.file, orderLine, rewritten);

  const auto saved = fuzz::SaveCheckingRefusals(input, std::nullopt);
  if (saved && fuzz::ReadWholeFile(saved->path) != rewritten) fuzz::Fail("Save wrote other bytes");
  return 0;
}
