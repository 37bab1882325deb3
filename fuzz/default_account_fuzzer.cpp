// A Save of an order and a default account chosen among the file's accounts:
// the order lines are the new one, every default-account line is the new one
// (one put in after the last order line where there was none), every other
// line comes back byte for byte in its place, and the backup is the file as it
// was. Steered as rewrite_order is (save_input.h); the second byte picks the
// default.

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

std::string KeyOf(const std::string& line) {
  const auto entry = ParsePrefLine(Trim(line));
  return entry ? std::string(entry->key) : std::string();
}

bool IsManaged(const std::string& key) {
  return key == kAccountOrderKey || key == kDefaultAccountKey;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const fuzz::SaveInput input =
      fuzz::ReadSaveInput(std::string_view(reinterpret_cast<const char*>(data), size));
  const std::string chosen = input.rows[input.choice % input.rows.size()];
  const auto saved = fuzz::SaveCheckingRefusals(input, chosen);
  if (!saved) return 0;

  const std::string orderLine = AccountOrderLine(BuildAccountOrderText(input.rows));
  const std::string defaultLine = DefaultAccountLine(chosen);
  const TextList before = SplitLines(input.file);
  const TextList after = SplitLines(fuzz::ReadWholeFile(saved->path));
  // Every line but the managed ones stays, in its order; the managed ones are
  // the new lines, each present.
  std::size_t next = 0;
  bool sawOrder = false;
  bool sawDefault = false;
  for (const std::string& line : after) {
    const std::string key = KeyOf(line);
    if (key == kAccountOrderKey) {
      if (line != orderLine) fuzz::Fail("another order line stays: " + line);
      sawOrder = true;
      continue;
    }
    if (key == kDefaultAccountKey) {
      if (line != defaultLine) fuzz::Fail("another default line stays: " + line);
      sawDefault = true;
      continue;
    }
    while (next < before.size() && IsManaged(KeyOf(before[next]))) ++next;
    if (next >= before.size() || before[next] != line) {
      fuzz::Fail("line changed or added: \"" + line + "\"");
    }
    ++next;
  }
  while (next < before.size() && IsManaged(KeyOf(before[next]))) ++next;
  if (next != before.size()) fuzz::Fail("lines lost from \"" + before[next] + "\" on");
  if (!sawOrder || !sawDefault) fuzz::Fail("the order or the default line is missing");
  const std::string expected =
      RewriteDefaultAccount(RewriteAccountOrder(input.file, orderLine), defaultLine);
  if (fuzz::ReadWholeFile(saved->path) != expected) fuzz::Fail("Save wrote other bytes");
  return 0;
}
